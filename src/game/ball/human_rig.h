#pragma once
// The joints of a figure that hangs from the stick by one hand, and the pose they are in. The
// figure's states (human_rig_graph.h) say where the joints should be; the rig eases them there,
// so a change of state never snaps a limb.
#include <array>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace bb {

class MeshRenderer;

/// Joint angles in degrees. The figure faces the camera (-z); +x is the side of the hand
/// that holds the stick.
struct HumanPose {
    /// The whole figure about the hand: toward the camera (+) or the column (-), and sideways.
    float swing = 0, sway = 0;
    /// Turned over about the hand, in the picture's plane: 180 stands the figure on its hand.
    float roll = 0;
    /// Each leg raised forward at the hip, and its knee bent (the shin going back).
    std::array<float, 2> legs{}, knees{};
    /// Both legs out sideways at the hips.
    float spread = 0;
    /// The free arm out to the side and forward at its shoulder.
    float armOut = 0, armForward = 0;
};

/// The pose `t` of the way from `a` to `b`.
HumanPose lerp(const HumanPose& a, const HumanPose& b, float t);

/// On the figure's root: the joints it turns. The hand stays on the stick: every joint hangs
/// from the grip.
class HumanRig : public Behaviour {
public:
    /// The hand on the stick: swing, sway and roll turn the whole figure about it.
    Ref<Transform> grip;
    std::array<Ref<Transform>, 2> hips, knees;
    Ref<Transform> freeShoulder;
    /// The floor line under the figure while its stick is bent near a floor; none elsewhere.
    std::optional<float> floorY;

    /// Eases the joints toward `target` over `dt` seconds and sets them; near a floor the figure
    /// sits back as far as it must to stay above it.
    void drive(const HumanPose& target, float dt);
    const HumanPose& pose() const { return pose_; }
    /// How far the figure sits back from its pose, 0 (not at all) to 1.
    float sitBack() const { return sitBack_; }

private:
    void apply(const HumanPose& p);
    /// The least sit-back that keeps every part above `floorY`.
    float sitBackToClear();
    float lowestPoint();
    HumanPose pose_;
    float sitBack_ = 0;
    std::vector<Ref<MeshRenderer>> parts_;
};

} // namespace bb
