/*
 * Builds small state graphs that play one animation when triggered, and the behaviours that pose
 * the object while it plays. oneShot joins two states and hangs a behaviour on the second; the
 * animator then hands that behaviour its normalized time, from which the scale is worked out
 * afresh, so no progress is stored here. The graphs are shared between objects, so anything
 * belonging to one object is reached through the Animator passed in.
 */
#include "game/objects/object_animations.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "game/objects/checkpoint_behaviour.h"
#include "game/objects/object_keys.h"

namespace bb {

namespace {

std::shared_ptr<const AnimatorController> oneShot(const char* name, const char* trigger, const char* layer,
                                                  const char* from, const char* to, float length,
                                                  void (*attach)(AnimatorState&)) {
    auto c = std::make_shared<AnimatorController>(name);
    c->addTrigger(trigger);
    AnimatorLayer& l = c->addLayer(layer);
    AnimatorState& idle = l.addState(from);
    AnimatorState& done = l.addState(to, length);
    attach(done);
    // The only transition: nothing leads back, so a second trigger cannot replay the animation.
    l.addTransition(idle, done).whenTrigger(trigger);
    return c;
}

} // namespace

void CheckpointActivated::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    auto* checkpoint = a.gameObject().getComponent<CheckpointBehaviour>();
    GameObject* plat = checkpoint ? checkpoint->plat.get() : nullptr;
    // One material serves all lit checkpoints. Replacing the renderer's list leaves the former
    // material unchanged for others that use it.
    static const auto lit = Material::create(Color::rgb8(120, 230, 140), "checkpoint lit");
    if (auto* r = plat ? plat->getComponent<MeshRenderer>() : nullptr) r->materials = {lit};
}

void CheckpointActivated::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    auto* checkpoint = a.gameObject().getComponent<CheckpointBehaviour>();
    GameObject* plat = checkpoint ? checkpoint->plat.get() : nullptr;
    if (!plat) return;
    // Squashed flat and wide, it springs back past its size and settles.
    float t = std::min(state.normalizedTime, 1.0f);
    // OutBack runs past 1 before it returns, which gives the overshoot; at t = 1 it is 1 and the
    // scale is one on all axes.
    float k = evaluate(Ease::OutBack, t);
    plat->transform().setLocalScale({1.15f - 0.15f * k, 2 - k, 1.15f - 0.15f * k});
}

float RingCleared::scaleAt(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kSwell = 0.35f; // of the state spent growing
    if (t < kSwell) return 1 + (1.0f / 3) * evaluate(Ease::OutQuad, t / kSwell);
    return (4.0f / 3) * (1 - evaluate(Ease::InQuad, (t - kSwell) / (1 - kSwell)));
}

void RingCleared::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    a.transform().setLocalScale(Vec3::one() * scaleAt(state.normalizedTime));
}

std::shared_ptr<const AnimatorController> checkpointController() {
    // The lambda captures nothing because oneShot takes a plain function pointer.
    static const auto c = oneShot("checkpoint", checkpoint_param::activate, checkpoint_state::layer,
                                  checkpoint_state::idle, checkpoint_state::activated, 0.35f,
                                  [](AnimatorState& s) { s.addBehaviour<CheckpointActivated>(); });
    return c;
}

std::shared_ptr<const AnimatorController> slidingRingController() {
    static const auto c = oneShot("ring", sliding_ring_param::clear, sliding_ring_state::layer,
                                  sliding_ring_state::live, sliding_ring_state::cleared, 0.4f,
                                  [](AnimatorState& s) { s.addBehaviour<RingCleared>(); });
    return c;
}

} // namespace bb
