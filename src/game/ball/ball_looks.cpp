/*
 * Behaviours of the ball's animator states that look up the ball on each call and write the glow's
 * tint and scale, the stick's z scale or the body's scale. Leaving a flash hides the glow and
 * leaving the squash restores the body's scale, but the stick keeps its length, so the next reach
 * continues from there.
 */
#include "game/ball/ball_looks.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_states.h"

namespace bb {

namespace {

GameObject* glowOf(Animator& g) {
    BallScript& ball = ballOf(g);
    Transform* t = ball.sphere ? ball.sphere->transform().find(kFlashName) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

Transform* plainBody(Animator& g) {
    BallScript& ball = ballOf(g);
    return ball.sphere && !ball.hangsFromStick() ? &ball.sphere->transform() : nullptr;
}

} // namespace

void FlashLook::OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) {
    if (GameObject* glow = glowOf(g)) glow->setActive(true);
    // Applied at once, so the glow doesn't appear with the tint and size an earlier flash left on
    // it.
    OnStateUpdate(g, state, layer);
}

void FlashLook::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    GameObject* glow = glowOf(g);
    if (!glow) return;
    float t = std::min(state.normalizedTime, 1.0f);
    float fade = (1 - t) * (1 - t);
    if (auto* r = glow->getComponent<MeshRenderer>()) r->tint = Color(color.r * fade, color.g * fade, color.b * fade, fade);
    // The square root puts most of the growth early: with growth 3, a quarter of the way through
    // the scale is already 2.
    glow->transform().setLocalScale(Vec3::one() * (1 + (growth - 1) * std::sqrt(t)));
}

void FlashLook::OnStateExit(Animator& g, const AnimatorStateInfo&, int) {
    if (GameObject* glow = glowOf(g)) glow->setActive(false);
}

void StickReachLook::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    if (!ball.beak) return;
    Transform& beak = ball.beak->transform();
    Vec3 s = beak.localScale();
    s.z = moveTowards(s.z, reach, g.engine().time().deltaTime / seconds);
    beak.setLocalScale(s);
}

float squashStretch(float t) { return 1 + 0.22f * std::exp(-7 * t) * std::cos(28 * t); }

void SquashLook::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    Transform* body = plainBody(g);
    if (!body) return;
    float s = squashStretch(state.normalizedTime * state.length);
    // Both sides shrink by the root of the stretch, so volume holds: s starts at 1.22, side at
    // about 0.905, and their product side * s * side is 1.
    float side = 1 / std::sqrt(s);
    body->setLocalScale({side, s, side});
}

void SquashLook::OnStateExit(Animator& g, const AnimatorStateInfo&, int) {
    if (Transform* body = plainBody(g)) body->setLocalScale(Vec3::one());
}

} // namespace bb
