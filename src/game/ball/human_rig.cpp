#include "game/ball/human_rig.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace bb {

namespace {
// How fast the joints follow their target, per second: quick enough for the jolt of a poke,
// slow enough that a new state blends in.
constexpr float kFollowRate = 14;
} // namespace

HumanPose lerp(const HumanPose& a, const HumanPose& b, float t) {
    HumanPose p;
    p.swing = lerp(a.swing, b.swing, t);
    p.sway = lerp(a.sway, b.sway, t);
    p.roll = lerp(a.roll, b.roll, t);
    for (size_t i = 0; i < 2; ++i) {
        p.legs[i] = lerp(a.legs[i], b.legs[i], t);
        p.knees[i] = lerp(a.knees[i], b.knees[i], t);
    }
    p.spread = lerp(a.spread, b.spread, t);
    p.armOut = lerp(a.armOut, b.armOut, t);
    p.armForward = lerp(a.armForward, b.armForward, t);
    return p;
}

void HumanRig::drive(const HumanPose& target, float dt) {
    pose_ = lerp(pose_, target, 1 - std::exp(-kFollowRate * dt));
    apply();
}

void HumanRig::apply() {
    if (grip) grip->setLocalRotation(Quat::euler(pose_.swing, 0, pose_.roll + pose_.sway));
    for (size_t i = 0; i < 2; ++i) {
        float outward = i == 0 ? -1.0f : 1.0f; // hip 0 is on the free arm's side
        if (hips[i]) hips[i]->setLocalRotation(Quat::euler(pose_.legs[i], 0, pose_.spread * outward));
        if (knees[i]) knees[i]->setLocalRotation(Quat::euler(-pose_.knees[i], 0, 0));
    }
    if (freeShoulder) freeShoulder->setLocalRotation(Quat::euler(pose_.armForward, 0, -pose_.armOut));
}

} // namespace bb
