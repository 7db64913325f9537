#pragma once
// The meadow behind the goal: on its first frame a thousand tufts and flowers scatter over its
// ground patches (never in the lane in front of the building), and the decoration of the level's
// band shows: trees for the second band of levels, the tent for the third, the pool for the
// fourth. The ball's bloom at the goal shows the waterfall and launches the balloons.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;
struct Template;

class GeneratePlants : public Behaviour {
  public:
    static constexpr int kPlants = 1000;
    static constexpr float kSpread = 24;     ///< plants lie within this many units of a patch's centre
    static constexpr float kLaneHalfWidth = 2; ///< world x kept clear in front of the building

    const Template* grass = nullptr;
    const Template* flower = nullptr;
    const Template* flower2 = nullptr;
    std::vector<Ref<GameObject>> batch; ///< ground patches, at least three
    std::vector<Ref<GameObject>> trees;
    Ref<GameObject> tent, pool, waterfall, balloons;

    void Start() override;

    /// Which decorations level `level` shows with band width `gap`.
    struct Bands {
        bool trees, tent, pool, waterfall, balloons;
    };
    static Bands bandsFor(int level, int gap, bool levelGCohort);

  private:
    void scatter(bool keepInMeadow);
};

/// Gives the goal's meadow object its patches, plants, decorations, waterfall and balloons.
void addMeadow(GameObject& meadow);

} // namespace bb
