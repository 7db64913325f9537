/*
 * Builds the one animator controller that every ball runs on, as five layers that are active side
 * by side and meet only through shared parameters. The stick layer follows taps and releases, the
 * body layer follows flight and landing, and the rest are visual. State behaviours set triggers
 * and bools, and the transitions here turn those into state changes, so one parameter can move
 * several layers. The graph is assembled on first request and is const from then on.
 */
#include "game/ball/ball_state_graph.h"

#include "game/ball/ball_keys.h"
#include "game/ball/ball_looks.h"
#include "game/ball/ball_states.h"
#include "game/ball/jump_behaviour.h"
#include "game/ball/level_end_states.h"
#include "game/ball/path_travel.h"

namespace bb {

namespace {

// Triggers mark single events and bools mark conditions that hold until a behaviour clears them.
// Every parameter named by a transition below is declared here, so a new transition on a new name
// needs an entry here too.
void declareParameters(AnimatorController& c) {
    using namespace ball_param;
    for (const char* t : {extend, retract, jump, release, wobble, dropping, ballDead, win, greatFlash, doneFlash,
                          jumpPath, followPath, rollForward, hit, shortTower, landed})
        c.addTrigger(t);
    for (const char* b : {poke, dead, bonus, chestEmptied}) c.addBool(b);
    c.addFloat(vel);
    c.addInt(accuracy);
}

// No transition leads out of dead or falling, so once the stick is in either of them a tap cannot
// bring it back to extended.
void buildStick(AnimatorController& c) {
    AnimatorLayer& l = c.addLayer(ball_layer::stick.name);
    // In flight the stick is drawn in; a tap shoots it out in three frames.
    AnimatorState& retracted = l.addState(ball_state::retracted).addBehaviour<BallDefault>().addBehaviour<StickReachLook>(0.35f, 0.15f);
    AnimatorState& extended = l.addState(ball_state::extended).addBehaviour<ExtendedBehaviour>().addBehaviour<StickReachLook>(1.0f, 0.05f);
    AnimatorState& flick = l.addState(ball_state::flick, 0.3f).addBehaviour<FlickBehaviour>();
    AnimatorState& dead = l.addState(ball_state::dead);
    AnimatorState& falling = l.addState(ball_state::falling).addBehaviour<FallBehaviour>();
    // A dead ball ignores taps; so does one dropping after the final poke.
    l.addAnyStateTransition(dead).whenTrue(ball_param::dead);
    // ExtendedBehaviour sets dropping and jump together when the final poke's hold time runs out,
    // so the stick goes limp here while the body layer leaves still.
    l.addTransition(extended, falling).whenTrigger(ball_param::dropping);
    l.addTransition(retracted, falling).whenTrigger(ball_param::dropping);
    l.addTransition(retracted, extended).whenTrigger(ball_param::extend);
    l.addTransition(extended, flick).whenTrigger(ball_param::release);
    // This is the way back without a release: after a miss, or after striking metal or a crate. A
    // real release goes through flick first, which sets retract once the stick is straight.
    l.addTransition(extended, retracted).whenTrigger(ball_param::retract);
    l.addTransition(flick, retracted).whenTrigger(ball_param::retract);
}

// Jump is the hub of this layer: still, the path and the win sequence all branch from it. Ended
// and rollForward have no transition out, so the body stays there.
void buildBody(AnimatorController& c) {
    AnimatorLayer& l = c.addLayer(ball_layer::body.name);
    AnimatorState& still = l.addState(ball_state::still).addBehaviour<StillBehaviour>();
    AnimatorState& jump = l.addState(ball_state::jump).addBehaviour<JumpBehaviour>();
    AnimatorState& ended = l.addState(ball_state::ended); // the ball left through the portal
    // A checkpoint ring throws the ball onto the path; it rides it, then flies on.
    AnimatorState& toPath = l.addState(ball_state::jumpToPath).addBehaviour<JumpToPath>();
    AnimatorState& onPath = l.addState(ball_state::followPath).addBehaviour<FollowPath>();
    l.addTransition(jump, toPath).whenTrigger(ball_param::jumpPath);
    l.addTransition(toPath, onPath).whenTrigger(ball_param::followPath);
    l.addTransition(onPath, jump).whenTrigger(ball_param::jump);
    // A chest level: the arc onto the platform, the tap that opens the chest, the coins, the
    // roll into the home tower.
    AnimatorState& win = l.addState(ball_state::win).addBehaviour<WinBehaviour>();
    AnimatorState& canHit = l.addState(ball_state::canHit).addBehaviour<CanHit>();
    AnimatorState& opened = l.addState(ball_state::chestOpened).addBehaviour<ChestEmptying>();
    AnimatorState& roll = l.addState(ball_state::rollForward).addBehaviour<rollForwardBehavior>();
    l.addTransition(jump, win).whenTrigger(ball_param::win);
    l.addTransition(win, canHit).whenTrigger(ball_param::landed);
    l.addTransition(canHit, opened).whenTrigger(ball_param::hit);
    // Both conditions must hold, so the roll request alone does not move the ball before
    // chestEmptied is true.
    l.addTransition(opened, roll).whenTrigger(ball_param::rollForward).whenTrue(ball_param::chestEmptied);
    l.addTransition(jump, ended).whenTrigger(ball_param::ballDead);
    l.addTransition(still, jump).whenTrigger(ball_param::jump);
    // Poke is a bool, so it has to be cleared after each landing. StillBehaviour does that on
    // entry and exit; left true, it would stop the next flight as soon as jump began.
    l.addTransition(jump, still).whenTrue(ball_param::poke);
}

void buildLooks(AnimatorController& c) {
    AnimatorLayer& fx = c.addLayer(ball_layer::fx.name);
    AnimatorState& idle = fx.addState(ball_state::idle);
    AnimatorState& wobble = fx.addState(ball_state::wobble, 0.5f).addBehaviour<WobbleBehaviour>().addBehaviour<SquashLook>();
    fx.addTransition(idle, wobble).whenTrigger(ball_param::wobble);
    // Wobble has no trigger to end it: it plays through once and falls back to idle, ready for the
    // next release.
    fx.addTransition(wobble, idle).exitTime(1);

    // A bull's-eye flares gold; the launch gives a short white flash.
    AnimatorLayer& flash = c.addLayer(ball_layer::flash.name);
    AnimatorState& dark = flash.addState(ball_state::none);
    AnimatorState& great = flash.addState(ball_state::greatFlash, 0.4f).addBehaviour<FlashLook>(Color::rgb8(255, 214, 60), 1.8f);
    AnimatorState& done = flash.addState(ball_state::doneFlash, 0.15f).addBehaviour<FlashLook>(Color(0.4f, 0.4f, 0.4f), 1.25f);
    // Starting from any state lets a new flash cut in while the other one is still fading, without
    // waiting for the return to none.
    flash.addAnyStateTransition(great).whenTrigger(ball_param::greatFlash);
    flash.addAnyStateTransition(done).whenTrigger(ball_param::doneFlash);
    flash.addTransition(great, dark).exitTime(1);
    flash.addTransition(done, dark).exitTime(1);

    // A single state with no transitions. BloomBehaviour waits for normalized time 0.5, which is
    // halfway through the length of 2 given here.
    c.addLayer(ball_layer::meadow.name).addState(ball_state::bloom, 2).addBehaviour<BloomBehaviour>();
}

} // namespace

std::shared_ptr<const AnimatorController> ballController() {
    // The static local is initialised once, on the first call, and later calls return the same
    // pointer. Values that differ between balls therefore belong in the animator or its
    // behaviours, not in this graph.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("ball");
        declareParameters(*m);
        // The order of these calls fixes the layer order: stick, body, then fx, flash and meadow,
        // matching the numbers listed in the header.
        buildStick(*m);
        buildBody(*m);
        buildLooks(*m);
        return m;
    }();
    return c;
}

} // namespace bb
