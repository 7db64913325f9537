#include "game/ball/human_rig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace bb {

namespace {
// How fast the joints follow their target, per second: quick enough for the jolt of a poke,
// slow enough that a new state blends in.
constexpr float kFollowRate = 14;
// Off the floor it straightens out again over about half a second.
constexpr float kRiseRate = 2;
// Sitting back finds its depth to this share of the way.
constexpr int kSitBackSteps = 7;

/// Pose `p` sat back by `amount` (0 to 1): leaning back from the hand with the knees drawn up,
/// until at 1 it lies back level with the hand.
HumanPose sittingBack(const HumanPose& p, float amount) {
    HumanPose back = p;
    back.swing = 82;
    back.legs = {58, 48};
    back.knees = {112, 100};
    back.spread = 10;
    back.armOut = 30;
    back.armForward = 55;
    return lerp(p, back, amount);
}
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
    // It sits back at once as the floor comes near, and rises again slowly.
    sitBack_ = std::max(sitBackToClear(), sitBack_ - kRiseRate * dt);
    apply(sittingBack(pose_, sitBack_));
}

float HumanRig::sitBackToClear() {
    if (!floorY) return 0;
    auto clears = [this](float amount) {
        apply(sittingBack(pose_, amount));
        return lowestPoint() >= *floorY;
    };
    if (clears(0)) return 0;
    float enough = 1, tooLittle = 0;
    for (int i = 0; i < kSitBackSteps; ++i) {
        float mid = (enough + tooLittle) / 2;
        (clears(mid) ? enough : tooLittle) = mid;
    }
    return enough;
}

float HumanRig::lowestPoint() {
    if (parts_.empty())
        for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>()) parts_.emplace_back(r);
    float lowest = std::numeric_limits<float>::infinity();
    for (const Ref<MeshRenderer>& r : parts_)
        if (r) lowest = std::min(lowest, r->worldBounds().min.y);
    return lowest;
}

void HumanRig::apply(const HumanPose& p) {
    if (grip) grip->setLocalRotation(Quat::euler(p.swing, 0, p.roll + p.sway));
    for (size_t i = 0; i < 2; ++i) {
        float outward = i == 0 ? -1.0f : 1.0f; // hip 0 is on the free arm's side
        if (hips[i]) hips[i]->setLocalRotation(Quat::euler(p.legs[i], 0, p.spread * outward));
        if (knees[i]) knees[i]->setLocalRotation(Quat::euler(-p.knees[i], 0, 0));
    }
    if (freeShoulder) freeShoulder->setLocalRotation(Quat::euler(p.armForward, 0, -p.armOut));
}

} // namespace bb
