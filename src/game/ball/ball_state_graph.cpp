#include "game/ball/ball_state_graph.h"

#include "game/ball/ball_states.h"
#include "game/ball/jump_behaviour.h"

namespace bb {

namespace {

bool isDead(const StateGraph& g) { return g.GetBool("dead"); }

void buildStick(StateGraph& g) {
    GraphLayer& l = g.addLayer("stick", "retracted");
    g.addBehaviour<BallDefault>(g.addState(l, "retracted"));
    g.addBehaviour<ExtendedBehaviour>(g.addState(l, "extended"));
    g.addBehaviour<FlickBehaviour>(g.addState(l, "flick", 0.3f));
    g.addState(l, "dead");
    g.addBehaviour<FallBehaviour>(g.addState(l, "falling"));
    // A dead ball ignores taps; so does one dropping after the final poke.
    g.addTransition(l, {"", "dead", "", isDead});
    g.addTransition(l, {"extended", "falling", "dropping"});
    g.addTransition(l, {"retracted", "falling", "dropping"});
    g.addTransition(l, {"retracted", "extended", "extend"});
    g.addTransition(l, {"extended", "flick", "release"});
    g.addTransition(l, {"extended", "retracted", "retract"});
    g.addTransition(l, {"flick", "retracted", "retract"});
}

void buildBody(StateGraph& g) {
    GraphLayer& l = g.addLayer("body", "still");
    g.addBehaviour<StillBehaviour>(g.addState(l, "still"));
    g.addBehaviour<JumpBehaviour>(g.addState(l, "jump"));
    g.addState(l, "win");   // the arc onto the chest platform
    g.addState(l, "ended"); // the ball left through the portal
    g.addTransition(l, {"jump", "win", "win"});
    g.addTransition(l, {"jump", "ended", "ballDead"});
    g.addTransition(l, {"still", "jump", "jump"});
    g.addTransition(l, {"jump", "still", "", [](const StateGraph& s) { return s.GetBool("poke"); }});
}

void buildFx(StateGraph& g) {
    GraphLayer& l = g.addLayer("fx", "idle");
    g.addState(l, "idle");
    g.addBehaviour<WobbleBehaviour>(g.addState(l, "wobble", 0.5f));
    g.addTransition(l, {"idle", "wobble", "wobble"});
    g.addTransition(l, {"wobble", "idle", "", nullptr, 1});

    GraphLayer& m = g.addLayer("meadow", "bloom");
    g.addBehaviour<BloomBehaviour>(g.addState(m, "bloom", 2));
}

} // namespace

void buildBallGraph(StateGraph& g) {
    buildStick(g);
    buildBody(g);
    buildFx(g);
}

} // namespace bb
