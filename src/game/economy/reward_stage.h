#pragma once
// What the coins of a burst and the end of a bonus-column level need from the scene around them:
// where the HUD's coin counter is, how the level is finished, and the chime of arriving coins.
// The HUD and the end screens fill the hooks in; each may be empty. Arriving coins pop the
// counter itself through `CoinTextAppear` (which refreshes it and plays its coin sound).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/random/random.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_system.h"

namespace bb {

struct AudioClip;
class AudioSource;
class Camera;
class Scene;

class RewardStage : public SceneSystem {
  public:
    static constexpr int kOrder = SystemOrder::Animation - 2;
    explicit RewardStage(Scene& s) : scene(s) {}
    Scene& scene;

    /// Window point (pixels, origin bottom-left) of the HUD's coin counter, where collected
    /// coins fly to; none without a HUD.
    std::function<std::optional<Vec2>()> counterPoint;
    /// The level's end has played out: bank the level's coins and advance.
    std::function<void()> levelDone;
    /// The level completed screen offers its coin bonus, and so finishes the level itself.
    std::function<bool()> coinBonusOffered;

    /// The controller's sound source and the coin clips, a rising ladder of notes.
    Ref<AudioSource> sounds;
    std::vector<std::shared_ptr<AudioClip>> coinsfx;

    /// The world point a collected coin flies to: `depth` units in front of `camera` under the
    /// counter's window point, or under (-1, -0.5) without a counter.
    Vec3 counterTarget(const Camera& camera, float depth = 15) const;
    /// A coin reached the counter: the counter pops and the next note of the ladder chimes over
    /// its coin sound.
    void coinArrived(double now);

    /// The note index the next coin plays: coins within 0.35 s of each other climb the ladder.
    int nextNote(double now);

    /// Uniform float in [min, max] from the engine's generator (the controller seeds it per
    /// level), or from the stage's own when the engine has none.
    float randomRange(float min, float max);
    /// That generator itself.
    Random& random();

  private:
    Random ownRandom_{1234};
    int note_ = -1;
    double lastArrival_ = -1e9;
};

/// Coin clips, lowest first: a bright two-note chime per step of a major scale.
std::vector<std::shared_ptr<AudioClip>> coinLadderClips();

} // namespace bb
