#pragma once
// The wooden disks that hang over the home tower's column: each hit from below cracks one
// further until its last stage bursts into planks.
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

class GameObject;

class WoodDiskController : public Behaviour {
public:
    /// The damage stages, first intact, last the loose planks.
    std::vector<Ref<GameObject>> disks;
    int diskIndex = 0;
    Ref<GameObject> dustParticle;

    /// One hit: the dust, and the next stage unless the last is shown. Returns true when the
    /// new stage is the last (the disk broke).
    bool advance();
    /// Blows the planks of the last stage apart and lets them fall free (on the next frame, once
    /// the planks just shown are in the physics world).
    void burst(float tumble);
    bool broken() const { return diskIndex >= int(disks.size()) - 1; }

private:
    Routine burstSoon(float tumble);
};

namespace wood_disk {
/// Radius and thickness of a disk, units; it hangs centred in front of the column, over the
/// ball's lane.
inline constexpr float kRadius = 5.5f, kThickness = 0.6f;
/// Damage stages: intact, cracked, split, burst.
inline constexpr int kStages = 4;
/// Explosion of a breaking disk: force and radius.
inline constexpr float kBurstForce = 1000, kBurstRadius = 5;
} // namespace wood_disk

/// A disk in one of three woods (`variant` 0 to 2).
Template woodDiskTemplate(int variant);

} // namespace bb
