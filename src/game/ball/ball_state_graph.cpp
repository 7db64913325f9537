#include "game/ball/ball_state_graph.h"

#include "game/ball/ball_looks.h"
#include "game/ball/ball_states.h"
#include "game/ball/jump_behaviour.h"
#include "game/ball/level_end_states.h"
#include "game/ball/path_travel.h"

namespace bb {

namespace {

void declareParameters(AnimatorController& c) {
    for (const char* t : {"extend", "retract", "jump", "release", "wobble", "dropping", "ballDead", "win", "greatFlash",
                          "doneFlash", "jumpPath", "followPath", "rollForward", "hit", "shortTower", "landed"})
        c.addTrigger(t);
    for (const char* b : {"poke", "dead", "bonus", "chestEmptied"}) c.addBool(b);
    c.addFloat("vel");
    c.addInt("accuracy");
}

void buildStick(AnimatorController& c) {
    AnimatorLayer& l = c.addLayer("stick");
    // In flight the stick is drawn in; a tap shoots it out in three frames.
    AnimatorState& retracted = l.addState("retracted").addBehaviour<BallDefault>().addBehaviour<StickReachLook>(0.35f, 0.15f);
    AnimatorState& extended = l.addState("extended").addBehaviour<ExtendedBehaviour>().addBehaviour<StickReachLook>(1.0f, 0.05f);
    AnimatorState& flick = l.addState("flick", 0.3f).addBehaviour<FlickBehaviour>();
    AnimatorState& dead = l.addState("dead");
    AnimatorState& falling = l.addState("falling").addBehaviour<FallBehaviour>();
    // A dead ball ignores taps; so does one dropping after the final poke.
    l.addAnyStateTransition(dead).whenTrue("dead");
    l.addTransition(extended, falling).whenTrigger("dropping");
    l.addTransition(retracted, falling).whenTrigger("dropping");
    l.addTransition(retracted, extended).whenTrigger("extend");
    l.addTransition(extended, flick).whenTrigger("release");
    l.addTransition(extended, retracted).whenTrigger("retract");
    l.addTransition(flick, retracted).whenTrigger("retract");
}

void buildBody(AnimatorController& c) {
    AnimatorLayer& l = c.addLayer("body");
    AnimatorState& still = l.addState("still").addBehaviour<StillBehaviour>();
    AnimatorState& jump = l.addState("jump").addBehaviour<JumpBehaviour>();
    AnimatorState& ended = l.addState("ended"); // the ball left through the portal
    // A checkpoint ring throws the ball onto the path; it rides it, then flies on.
    AnimatorState& toPath = l.addState("jumpToPath").addBehaviour<JumpToPath>();
    AnimatorState& onPath = l.addState("followPath").addBehaviour<FollowPath>();
    l.addTransition(jump, toPath).whenTrigger("jumpPath");
    l.addTransition(toPath, onPath).whenTrigger("followPath");
    l.addTransition(onPath, jump).whenTrigger("jump");
    // A chest level: the arc onto the platform, the tap that opens the chest, the coins, the
    // roll into the home tower.
    AnimatorState& win = l.addState("win").addBehaviour<WinBehaviour>();
    AnimatorState& canHit = l.addState("canHit").addBehaviour<CanHit>();
    AnimatorState& opened = l.addState("chestOpened").addBehaviour<ChestEmptying>();
    AnimatorState& roll = l.addState("rollForward").addBehaviour<rollForwardBehavior>();
    l.addTransition(jump, win).whenTrigger("win");
    l.addTransition(win, canHit).whenTrigger("landed");
    l.addTransition(canHit, opened).whenTrigger("hit");
    l.addTransition(opened, roll).whenTrigger("rollForward").whenTrue("chestEmptied");
    l.addTransition(jump, ended).whenTrigger("ballDead");
    l.addTransition(still, jump).whenTrigger("jump");
    l.addTransition(jump, still).whenTrue("poke");
}

void buildLooks(AnimatorController& c) {
    AnimatorLayer& fx = c.addLayer("fx");
    AnimatorState& idle = fx.addState("idle");
    AnimatorState& wobble = fx.addState("wobble", 0.5f).addBehaviour<WobbleBehaviour>().addBehaviour<SquashLook>();
    fx.addTransition(idle, wobble).whenTrigger("wobble");
    fx.addTransition(wobble, idle).exitTime(1);

    // A bull's-eye flares gold; the launch gives a short white flash.
    AnimatorLayer& flash = c.addLayer("flash");
    AnimatorState& dark = flash.addState("none");
    AnimatorState& great = flash.addState("greatFlash", 0.4f).addBehaviour<FlashLook>(Color::rgb8(255, 214, 60), 1.8f);
    AnimatorState& done = flash.addState("doneFlash", 0.15f).addBehaviour<FlashLook>(Color(0.4f, 0.4f, 0.4f), 1.25f);
    flash.addAnyStateTransition(great).whenTrigger("greatFlash");
    flash.addAnyStateTransition(done).whenTrigger("doneFlash");
    flash.addTransition(great, dark).exitTime(1);
    flash.addTransition(done, dark).exitTime(1);

    c.addLayer("meadow").addState("bloom", 2).addBehaviour<BloomBehaviour>();
}

} // namespace

std::shared_ptr<const AnimatorController> ballController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("ball");
        declareParameters(*m);
        buildStick(*m);
        buildBody(*m);
        buildLooks(*m);
        return m;
    }();
    return c;
}

} // namespace bb
