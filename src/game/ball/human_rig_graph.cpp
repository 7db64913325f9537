/*
 * Computes a figure's target pose each frame from the state its animator is in, and builds the
 * graph that links those states. Each state's update gathers the rig and the ball, makes a pose
 * from the clock, the stick's bend, the flight speed or the state's progress, and passes it to the
 * rig, which eases the joints toward it. The behaviours store nothing between frames; the
 * smoothing between states lives in the rig.
 */
#include "game/ball/human_rig_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/human_rig.h"

namespace bb {

namespace {

// The stick's deepest bend, degrees: the figure's deepest crouch.
constexpr float kFullBend = 60;
// A flight this fast (units/s) is all stretch; this slow, all tuck; falling this fast, all spread.
constexpr float kStretchSpeed = 30, kTuckSpeed = 18, kSpreadSpeed = 20;
// How fast the shoulder turns back once the stick lets go, degrees per second.
constexpr float kUntwistSpeed = 180;

struct Context {
    HumanRig* rig;
    BallScript* ball;
    float time, dt;
};

// Looks down from the animator's object for the rig and up for the ball. Either can be null: the
// updates skip a missing rig, and a missing ball counts as no bend and no speed.
Context contextOf(Animator& a) {
    GameObject& body = a.gameObject();
    return {body.getComponentInChildren<HumanRig>(), body.getComponentInParent<BallScript>(), float(a.engine().time().time),
            a.engine().time().deltaTime};
}

/// How far the stick is bent, 0 (straight) to 1 (the deepest bend), wobble included.
float bendOf(const BallScript* ball) {
    if (!ball || ball->bones.size() <= kBendBone || !ball->bones[kBendBone]) return 0;
    // A bend of 30 degrees gives 0.5; anything past 60 stays at 1, so wobble cannot push the
    // crouch further.
    return clamp01(angleBetween(ball->bones[kBendBone]->localRotation(), Quat::identity()) / kFullBend);
}

float flightSpeedOf(BallScript* ball) {
    // The speed comes from the ball's own animator, where JumpBehaviour writes it each flight
    // frame, not from the figure's animator.
    Animator* graph = ball ? ball->gameObject().getComponent<Animator>() : nullptr;
    return graph ? graph->getFloat(ball_param::vel) : 0;
}

float secondsIn(const AnimatorStateInfo& state) { return state.normalizedTime * state.length; }

/// Hanging by one hand: a slow sway, the legs dangling out of step; `crouch` (0 to 1) tucks
/// the legs and lifts the free arm as the stick is pulled down.
HumanPose hanging(float t, float crouch) {
    HumanPose p;
    p.swing = 3 * std::sin(1.6f * t) - 8 * crouch;
    p.sway = 2.5f * std::sin(1.1f * t + 0.5f);
    // Added to one leg and subtracted from the other, which is what keeps them out of step.
    float step = std::sin(2.2f * t);
    p.legs = {6 + 5 * step + 70 * crouch, 2 - 5 * step + 62 * crouch};
    p.knees = {10 + 4 * step + 95 * crouch, 6 - 4 * step + 88 * crouch};
    p.spread = 4;
    p.armOut = 14 + 4 * std::sin(1.3f * t) + 40 * crouch;
    p.armForward = 8 + 20 * crouch;
    return p;
}

void turnShoulderBack(BallScript* ball, float dt) {
    auto* human = dynamic_cast<Human*>(ball);
    if (!human || !human->rightShoulder) return;
    Transform& shoulder = human->rightShoulder->transform();
    // Turns by at most 180 degrees times dt and stops at straight, so a 90 degree twist is gone
    // after half a second.
    shoulder.setLocalRotation(rotateTowards(shoulder.localRotation(), Quat::identity(), kUntwistSpeed * dt));
}

} // namespace

void HangPose::OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) {
    Context c = contextOf(a);
    if (c.rig) c.rig->drive(hanging(c.time, bendOf(c.ball)), c.dt);
}

void PokedPose::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    Context c = contextOf(a);
    if (!c.rig) return;
    float s = secondsIn(state);
    // Starts from the hanging pose on the same clock, so the sway keeps its phase. The extras
    // below fade with time: by the state's end at 1.2 s the 30 degree swing is under half a
    // degree, and going back to hanging shows no jump.
    HumanPose p = hanging(c.time, bendOf(c.ball));
    // The body flies on past the hand that stopped, swings back and settles.
    float jolt = std::exp(-5 * s);
    p.swing += 30 * std::exp(-3.5f * s) * std::cos(7 * s);
    p.legs[0] += 50 * jolt;
    p.legs[1] += 38 * jolt;
    p.knees[0] += 55 * jolt;
    p.knees[1] += 45 * jolt;
    p.armOut += 40 * jolt;
    c.rig->drive(p, c.dt);
}

void FlightPose::OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) {
    Context c = contextOf(a);
    if (!c.rig) return;
    turnShoulderBack(c.ball, c.dt);
    float v = flightSpeedOf(c.ball);
    HumanPose stretched, tucked, falling;
    stretched.swing = -6;
    stretched.knees = {4, 6};
    stretched.spread = 2;
    stretched.armOut = 150; // reaching up past the head
    tucked.swing = 12;
    tucked.legs = {95, 90};
    tucked.knees = {125, 120};
    tucked.armOut = 45;
    tucked.armForward = 60;
    falling.legs = {28, 18};
    falling.knees = {35, 25};
    falling.spread = 18;
    falling.armOut = 110;
    HumanPose moving = lerp(stretched, falling, clamp01(-v / kSpreadSpeed));
    if (v > 0) moving = lerp(moving, stretched, clamp01(v / kStretchSpeed));
    // The tuck is full at speed 0 and gone at 18 either way. At -9 the pose is first 0.45 of the
    // way from stretched to falling, then half of the way from there to tucked.
    c.rig->drive(lerp(moving, tucked, 1 - clamp01(std::fabs(v) / kTuckSpeed)), c.dt);
}

void FlipPose::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    Context c = contextOf(a);
    if (!c.rig) return;
    float u = clamp01(state.normalizedTime);
    // The turn eases in and out: a quarter through, over is about 0.16, or 28 degrees. The tuck is
    // 0 at both ends and fullest halfway. At the end roll is 180 and armOut 80, the values the
    // upside-down pose sways around.
    float over = u * u * (3 - 2 * u), tuck = std::sin(kPi * u);
    HumanPose p;
    p.roll = 180 * over;
    p.legs = {85 * tuck, 80 * tuck};
    p.knees = {110 * tuck, 105 * tuck};
    p.armOut = 30 + 50 * over;
    c.rig->drive(p, c.dt);
}

void UpsideDownPose::OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) {
    Context c = contextOf(a);
    if (!c.rig) return;
    HumanPose p;
    p.roll = 180 + 5 * std::sin(2 * c.time);
    p.swing = 3 * std::sin(1.4f * c.time + 1);
    p.legs = {8, -6};
    p.knees = {0, 35 + 8 * std::sin(1.5f * c.time)};
    p.spread = 20;
    p.armOut = 80 + 8 * std::sin(2 * c.time + 1);
    c.rig->drive(p, c.dt);
}

std::shared_ptr<const AnimatorController> humanRigController() {
    // Built once on first use; every figure shares this one constant controller.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("human body");
        namespace param = human_rig_param;
        namespace state = human_rig_state;
        for (const char* t : {param::flipping, param::poked, param::flicked}) m->addTrigger(t);
        AnimatorLayer& l = m->addLayer(human_rig_layer::body.name);
        AnimatorState& hang = l.addState(state::hanging).addBehaviour<HangPose>();
        AnimatorState& poked = l.addState(state::poked, 1.2f).addBehaviour<PokedPose>();
        AnimatorState& flight = l.addState(state::flicked).addBehaviour<FlightPose>();
        AnimatorState& flip = l.addState(state::flipping, 0.6f).addBehaviour<FlipPose>();
        AnimatorState& upsideDown = l.addState(state::upsideDown).addBehaviour<UpsideDownPose>();
        // Upside down the figure stays so for the level.
        l.addAnyStateTransition(flip).whenTrigger(param::flipping);
        // Leaves when the 0.6 s turn has played through; no trigger is needed.
        l.addTransition(flip, upsideDown).exitTime(1);
        // A poke is taken from all three upright states, poked itself included. A flick is not
        // taken again in flight, and the upside-down state has no part in this loop, so pokes and
        // flicks leave it alone.
        for (AnimatorState* s : {&hang, &poked, &flight}) {
            l.addTransition(*s, poked).whenTrigger(param::poked);
            if (s != &flight) l.addTransition(*s, flight).whenTrigger(param::flicked);
        }
        l.addTransition(poked, hang).exitTime(1);
        return m;
    }();
    return c;
}

} // namespace bb
