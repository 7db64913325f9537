#include "game/ball/mover_sight.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_states.h"
#include "game/objects/move_block.h"

namespace bb {

namespace {
// Units the stick must reach inside a moving block's edge at the predicted moment: the finger
// is not exact to the frame.
constexpr float kMoverMargin = 0.5f;
} // namespace

MoverSight::MoverSight(Scene& scene, float now) : now_(now) {
    for (MoveBlock* mover : scene.findObjectsOfType<MoveBlock>()) {
        Seen seen{mover, INFINITY, -INFINITY};
        for (Collider* c : mover->gameObject().getComponentsInChildren<Collider>()) {
            Bounds b = c->bounds();
            seen.bottom = std::min(seen.bottom, b.min.y);
            seen.top = std::max(seen.top, b.max.y);
        }
        if (seen.bottom < seen.top) movers_.push_back(seen); // a mover whose blocks all crumbled is gone
    }
}

float MoverSight::shift(const MoveBlock& m, float seconds) const {
    float elapsed = now_ - m.startTime;
    return MoveBlock::xAt(m.xOffset, elapsed + seconds, m.offset) - MoveBlock::xAt(m.xOffset, elapsed, m.offset);
}

float MoverSight::driftOf(GameObject& object, float seconds) const {
    MoveBlock* mover = object.getComponentInParent<MoveBlock>();
    return mover ? shift(*mover, seconds) : 0;
}

std::optional<float> MoverSight::rideMiddle(GameObject& object, float ballX, float seconds) const {
    MoveBlock* mover = object.getComponentInParent<MoveBlock>();
    if (!mover) return std::nullopt;
    return ballX - (MoveBlock::xAt(mover->xOffset, now_ - mover->startTime + seconds, mover->offset) - mover->xOffset);
}

std::optional<StickHit> MoverSight::hitOnArrival(BallStage& stage, Vec3 from, float seconds) const {
    std::optional<StickHit> now = stage.castRay(from, Vec3::forward(), kStickReach, kDefaultRaycastLayers);
    if (now && now->collider && !now->collider->getComponentInParent<MoveBlock>()) return now;
    // Each mover at this height is looked at where it will be: the stick's ray moved back by the
    // mover's coming shift meets today what the real ray meets then.
    for (const Seen& seen : movers_) {
        if (from.y < seen.bottom || from.y > seen.top) continue;
        float s = shift(*seen.mover, seconds);
        std::optional<StickHit> hit = stage.castRay(from - Vec3{s, 0, 0}, Vec3::forward(), kStickReach, kDefaultRaycastLayers);
        if (!hit || !hit->collider || hit->collider->getComponentInParent<MoveBlock>() != seen.mover) continue;
        auto* box = hit->collider->getComponent<Collider>();
        Bounds b = box ? box->bounds() : Bounds{};
        if (std::fabs(b.center().x + s - from.x) >= b.extents().x - kMoverMargin) continue;
        hit->point.x += s;
        return hit;
    }
    return std::nullopt;
}

} // namespace bb
