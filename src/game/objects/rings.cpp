#include "game/objects/rings.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"
#include "game/objects/level_ball.h"
#include "game/objects/object_hooks.h"
#include "game/objects/object_keys.h"

namespace bb {

namespace {
constexpr float kBottom = 0.15f;      // the ring's bottom lies this far below its centre
constexpr float kGapHalfWidth = 1.2f; // half the gap the whole ball must fit in, about the ring's centre
constexpr float kSlideReach = 1.5f;   // units a moving ring slides to either side
constexpr float kSlideSpeed = 2;      // radians per second of the slide

float normalised(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
}
} // namespace

bool RingBehaviour::insideGap(float ballX, float ringX, float r) {
    return ballX + r <= ringX + kGapHalfWidth && ballX - r >= ringX - kGapHalfWidth;
}

void RingBehaviour::Update() {
    if (cleared) return;
    Transform& t = transform();
    Vec3 p = t.position();
    if (moving) {
        p.x = kSlideReach * std::sin(kSlideSpeed * float(engine().time().time) + offset);
        t.setPosition(p);
    }
    float bottom = p.y - kBottom;
    if (!theBall() || ballTop() <= bottom) return;
    if (insideGap(ballPosition().x, p.x, kBallRadius)) {
        clear();
        return;
    }
    if (rebound(bottom - kBallRadius)) scene().system<BallStage>().pulse(HapticImpact::Medium);
}

void RingBehaviour::clear() {
    cleared = true;
    if (auto* graph = gameObject().getComponent<Animator>()) graph->setTrigger(sliding_ring_param::clear);
    Vec3 at = transform().position();
    if (ringPS) scene().instantiate(*ringPS, at, Quat::identity());
    scoreRing(scene(), at);
}

std::vector<RingRotateBehaviour::Segment> RingRotateBehaviour::segments(float radius) const {
    std::vector<Segment> out;
    // Each opening is a 45-degree gap in the ring, centred where the ball meets it halfway
    // through its yaw range; the segments run from one gap to the other.
    constexpr float kStep = 15, kGap = 45;
    for (const YawRange& r : ringOpeningRot) {
        float mid = (r.from + r.to) / 2;
        // The local direction that faces the ball (world -z) when the ring stands at yaw `mid`.
        Quat facing = Quat::euler(0, -mid, 0);
        for (float a = kGap / 2 + kStep / 2; a < 180 - kGap / 2; a += kStep) {
            Quat turn = facing * Quat::euler(0, a, 0);
            out.push_back({turn * Vec3{0, 0, -radius}, turn});
        }
    }
    return out;
}

void RingRotateBehaviour::Start() {
    rotY = offset;
    cleared = false;
}

bool RingRotateBehaviour::opensAt(float yaw) const {
    float y = normalised(yaw);
    for (const YawRange& r : ringOpeningRot)
        if (y >= r.from && y <= r.to) return true;
    return false;
}

bool RingRotateBehaviour::isBallPassingThruRing(float ballTopPos, float ringBottomPos) const {
    return ballTopPos > ringBottomPos && opensAt(yaw_);
}

void RingRotateBehaviour::Update() {
    if (cleared) return;
    yaw_ = normalised(rotY);
    transform().setRotation(Quat::euler(0, yaw_, 0));
    rotY += engine().time().deltaTime * rotateSpeed;
    if (!theBall()) return;
    float bottom = transform().position().y - kBottom, top = ballTop();
    if (isBallPassingThruRing(top, bottom)) {
        burst();
        cleared = true;
        scoreRing(scene(), transform().position());
    } else if (isBallCollidingRing(top, bottom)) {
        rebound(bottom - 0.6f);
    }
}

void RingRotateBehaviour::burst() {
    if (auto* r = gameObject().getComponent<MeshRenderer>()) r->setEnabled(false);
    Vec3 from = transform().position() - Vec3{0, 1, 0};
    for (Ref<GameObject>& piece : pieces) {
        if (!piece) continue;
        piece->setActive(true);
        if (auto* body = piece->getComponent<Rigidbody>()) {
            body->addExplosionForce(800, from, 10);
            body->addRelativeTorque(randomUnitVector() * 150);
        }
        expire(*piece);
    }
}

} // namespace bb
