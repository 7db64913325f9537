/*
 * Runs a puzzle of three behaviours that hand state to one another. Touching the key sets its
 * collected flag, and from then on it trails the ball. The lock reads that flag every frame and,
 * when the ball pokes it with the stick extended, spends the key and schedules the call that opens
 * the gate. Until then the gate throws back a flying ball that reaches it.
 */
#include "game/objects/key_lock_gate.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/objects/level_ball.h"

namespace bb::puzzle {

namespace {
constexpr float kKeySpin = 180;         // degrees per second about the key's own vertical axis
constexpr float kKeyFollowTime = 0.07f; // seconds the carried key takes to catch up with the ball
constexpr float kKeyBob = 0.03f;        // units the carried key jiggles about its spot
} // namespace

void playBurst(GameObject& go) {
    if (auto* ps = go.getComponentInChildren<ParticleSystem>(true)) ps->play();
}

// ---------------------------------------------------------------- gate

bool Gate::isCollidingGate() const { return ballTop() > transform().position().y - 0.5f; }

void Gate::Update() {
    if (locked && theBall() && isCollidingGate()) rebound(transform().position().y - 1.1f);
}

void Gate::openGate() {
    if (!locked) return;
    const float angle[] = {90, -90};
    for (size_t i = 0; i < doors.size() && i < 2; ++i)
        if (doors[i]) tween::rotate(doors[i]->transform(), {0, 0, angle[i]}, 0.5f);
    // The gate stops blocking as soon as the tweens start, not when the doors finish their half
    // second of turning.
    locked = false;
}

// ---------------------------------------------------------------- key

void Key::Update() {
    const Time& time = engine().time();
    transform().rotate(Vec3{0, kKeySpin * time.deltaTime, 0}, Space::Self);
    BallScript* ball = theBall();
    if (!collected || !ball || !ball->sphere) return;
    float t = float(time.time);
    Vec3 target = ball->sphere->transform().position() + kRideOffset;
    Vec3 p = smoothDamp(transform().position(), target, curVel, kKeyFollowTime, time.deltaTime);
    // The jiggle is stored in the position, so the next frame's smoothing starts from it and pulls
    // it back toward the target.
    transform().setPosition(p + Vec3{kKeyBob * std::cos(5 * t), kKeyBob * std::sin(10 * t), 0});
}

void Key::OnTriggerEnter(Collider&) {
    if (collected) return;
    playBurst(gameObject());
    if (auto* sphere = gameObject().getComponent<SphereCollider>()) sphere->setEnabled(false);
    collected = true;
}

void Key::useKey() {
    if (used) return;
    playBurst(gameObject());
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>()) r->setEnabled(false);
    used = true;
}

// ---------------------------------------------------------------- lock

bool Lock::isPoked() const { return inPokeBox(ballPosition()); }

bool Lock::inPokeBox(Vec3 b) const {
    // Depth is ignored. A lock at x 2, y 10 accepts a ball from x 1.2 to 3 and from y 9.2 to 10.3.
    Vec3 l = transform().position();
    return l.y + kBoxBelow <= b.y && b.y <= l.y + kBoxAbove && l.x + kBoxLeft <= b.x && b.x <= l.x + kBoxRight;
}

bool Lock::opensWithKey() const { return !unlocked && key && key->collected; }

void Lock::Update() {
    if (!opensWithKey() || !theBall()) return;
    if (ballInState(ball_layer::stick, ball_state::extended) && isPoked()) unlockGate();
}

void Lock::unlockGate() {
    if (key) key->useKey();
    Ref<Gate> g = gate;
    Ref<GameObject> s = spark;
    tween::delayedCall(gameObject(), kOpenDelay, [g, s] {
        if (g) g->openGate();
        if (s) playBurst(*s);
    }).setUnscaled();
    // Set at once rather than after the delay, so Update does not start a second opening in the
    // 0.3 s before the gate moves.
    unlocked = true;
    if (lockObj) tween::scale(lockObj->transform(), 0.0f, 0.4f).setEase(Ease::InBack);
}

} // namespace bb::puzzle
