/*
 * Pins down the order of work in the animator's state machines by running a real engine in fixed
 * frames. Each test describes a controller with parameters, layers, states and transitions, and
 * most then put it on an object, step frames and compare state names, normalised times or the
 * recorded callbacks. In one update a layer enters its entry state if it has none, otherwise lets
 * the current state read input; then it takes at most one transition and updates the state it
 * ended in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "log_capture.h"

using namespace bb;

namespace {

// Shared by the recorders of a test; the fixture empties it first so that nothing carries over
// from the test before.
std::vector<std::string> calls;

// Writes what it is told, prefixed with its state's name and its own tag.
struct Recorder : StateBehaviour {
    std::string tag;
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}
    // State "a" with tag "1" entering gives "a1.enter"; without a tag it is "a.enter".
    void note(const AnimatorStateInfo& s, const char* what) { calls.push_back(s.name + tag + "." + what); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { note(s, "enter"); }
    void OnStateInput(Animator&, const AnimatorStateInfo& s, int) override { note(s, "input"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { note(s, "update"); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { note(s, "exit"); }
};

// Gives each test an engine with an empty scene loaded, since objects can only be spawned into a
// scene, and a blank controller to fill in.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<AnimatorController> c = std::make_shared<AnimatorController>("test");
    AnimatorFixture() {
        calls.clear();
        engine.scenes().registerScene("empty", [](Scene&) {});
        engine.scenes().loadSceneNow("empty");
    }
    // Tests finish describing the controller before they call this; two calls give two animators
    // on the same controller.
    Animator& spawn() { return engine.scene().createObject("animated").addComponent<Animator>(c); }
    void frames(int n = 1) {
        // The quarter second is the base of the expected times: a 1 s state gains 0.25 of
        // normalised time a frame.
        for (int i = 0; i < n; ++i)
            engine.frame(0.25f);
    }
    static std::string state(const Animator& a, int layer = 0) { return a.getCurrentStateInfo(layer).name; }
};

} // namespace

TEST_F(AnimatorFixture, EntryStateStartsOnTheFirstUpdate) {
    AnimatorLayer& l = c->addLayer("base");
    l.addState("first");
    // Without this the first state added would be the entry, so "second" is made the entry to show
    // that the call counts.
    l.setEntry(l.addState("second"));
    Animator& a = spawn();
    EXPECT_EQ(state(a), "") << "nothing has run yet";
    frames();
    EXPECT_TRUE(a.getCurrentStateInfo(0).isName("second"));
    EXPECT_FALSE(a.getCurrentStateInfo(0).isName("first"));
}

TEST_F(AnimatorFixture, ATriggerFiresOneTransitionOnly) {
    c->addTrigger("go");
    AnimatorLayer& l0 = c->addLayer("l0");
    AnimatorState &a0 = l0.addState("a"), &b0 = l0.addState("b"), &c0 = l0.addState("c");
    // Both steps in this layer wait for the same trigger, so a trigger that outlived its first use
    // would carry the layer on to "c".
    l0.addTransition(a0, b0).whenTrigger("go");
    l0.addTransition(b0, c0).whenTrigger("go");
    AnimatorLayer& l1 = c->addLayer("l1");
    AnimatorState &a1 = l1.addState("a"), &b1 = l1.addState("b");
    l1.addTransition(a1, b1).whenTrigger("go");
    Animator& a = spawn();
    frames();
    a.setTrigger("go");
    // Setting a trigger moves nothing by itself; it waits for the next update.
    EXPECT_TRUE(a.getBool("go"));
    frames();
    EXPECT_EQ(state(a, 0), "b");
    EXPECT_EQ(state(a, 1), "a") << "layer 0 used the trigger up";
    EXPECT_FALSE(a.getBool("go"));
    frames(3);
    EXPECT_EQ(state(a, 0), "b") << "one setTrigger, one transition";
}

TEST_F(AnimatorFixture, UnusedTriggerStaysSetUntilUsedOrReset) {
    c->addTrigger("extend");
    c->addBool("ready");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &idle = l.addState("idle"), &out = l.addState("out");
    // Both conditions must hold. While "ready" is false the transition is not taken, so the
    // trigger is not used up either.
    l.addTransition(idle, out).whenTrigger("extend").whenTrue("ready");
    l.addTransition(out, idle).whenFalse("ready");
    Animator& a = spawn();
    a.setTrigger("extend");
    frames(3);
    EXPECT_EQ(state(a), "idle");
    EXPECT_TRUE(a.getBool("extend")) << "read as a bool, a trigger shows whether it is set";
    a.setBool("ready", true);
    frames();
    EXPECT_EQ(state(a), "out");
    EXPECT_FALSE(a.getBool("extend"));

    // Brings the machine back to "idle", so that the reset trigger is the only condition lacking
    // when "ready" turns true again.
    a.setBool("ready", false);
    frames();
    a.setTrigger("extend");
    a.resetTrigger("extend");
    a.setBool("ready", true);
    frames();
    EXPECT_EQ(state(a), "idle") << "a reset trigger is not seen";
}

TEST_F(AnimatorFixture, ExitTimeCountsInNormalisedTime) {
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a", 2.0f), &b = l.addState("b");
    // Half of a 2 s state, so the transition is due after 1 s.
    l.addTransition(a, b).exitTime(0.5f);
    Animator& an = spawn();
    // Frames of 0.25 s in a 2 s state: 1/8 of normalised time each, from 0 on the entering frame.
    const float expected[] = {0, 0.125f, 0.25f, 0.375f};
    for (float n : expected) {
        frames();
        EXPECT_EQ(state(an), "a");
        EXPECT_FLOAT_EQ(an.getCurrentStateInfo(0).normalizedTime, n);
    }
    // The fifth frame brings the time to 4 x 0.125 = 0.5. The transition is taken in that same
    // update, and the new state starts from 0.
    frames();
    EXPECT_EQ(state(an), "b") << "normalised time reached 0.5";
    EXPECT_FLOAT_EQ(an.getCurrentStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorFixture, NormalisedTimeFollowsStateAndAnimatorSpeedAndGoesPastOne) {
    AnimatorLayer& l = c->addLayer("base");
    // The numbers are the state's length in seconds and its own speed, which multiplies with the
    // animator's speed set below.
    l.addState("slow", 0.5f, 0.5f);
    Animator& a = spawn();
    a.setSpeed(2);
    // The first frame only enters the state at time 0, so four of the five frames count.
    frames(5);
    AnimatorStateInfo info = a.getCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.0f); // 4 x 0.25 s x 2 x 0.5 / 0.5 s
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
}

TEST_F(AnimatorFixture, AnyStateTransitionsComeFirstAndDoNotRestartThemselves) {
    c->addTrigger("next");
    c->addBool("dead");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a"), &b = l.addState("b"), &dead = l.addState("dead");
    dead.addBehaviour<Recorder>();
    l.addTransition(a, b).whenTrigger("next");
    l.addTransition(b, a).whenTrigger("next");
    l.addAnyStateTransition(dead).whenTrue("dead");
    Animator& an = spawn();
    frames();
    an.setTrigger("next");
    frames();
    EXPECT_EQ(state(an), "b");
    an.setTrigger("next");
    // Now the transition from "b" to "a" and the any-state one could both fire, which shows which
    // is looked at first.
    an.setBool("dead", true);
    frames();
    EXPECT_EQ(state(an), "dead") << "from any state, ahead of the state's own transition";
    EXPECT_TRUE(an.getBool("next")) << "the state's transition was not taken";
    // "dead" stays true through these frames, so a transition allowed to restart its own target
    // would enter it again each time.
    frames(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "dead.enter"), 1);
}

TEST_F(AnimatorFixture, AnyStateTransitionMayRestartItsTargetWhenAllowed) {
    c->addTrigger("pop");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState& pop = l.addState("pop");
    pop.addBehaviour<Recorder>();
    // The target is also the only state, so the trigger can have an effect only through a restart.
    l.addAnyStateTransition(pop).whenTrigger("pop").canTransitionToSelf(true);
    Animator& a = spawn();
    frames(2);
    a.setTrigger("pop");
    frames(2);
    // One enter comes from the entry and one from the restart; only the restart leaves the state
    // first.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pop.enter"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pop.exit"), 1);
}

TEST_F(AnimatorFixture, NumberConditions) {
    c->addInt("accuracy");
    c->addFloat("vel");
    struct Case {
        ConditionMode mode;
        bool onInt;
        double threshold, value;
        bool taken;
    };
    // Greater and Less are strict: 2 against a threshold of 2 takes neither. The float rows also
    // cover negative and fractional values.
    const Case cases[] = {
        {ConditionMode::Greater, true, 1, 2, true},    {ConditionMode::Greater, true, 2, 2, false},
        {ConditionMode::Less, true, 2, 1, true},       {ConditionMode::Less, true, 2, 2, false},
        {ConditionMode::Equals, true, 3, 3, true},     {ConditionMode::Equals, true, 3, 2, false},
        {ConditionMode::NotEqual, true, 3, 2, true},   {ConditionMode::NotEqual, true, 3, 3, false},
        {ConditionMode::Greater, false, 0, 0.5, true}, {ConditionMode::Less, false, 0, -0.5, true},
        {ConditionMode::Less, false, 0, 0, false},     {ConditionMode::Equals, false, 0.5, 0.5, true},
    };
    for (const Case& k : cases) {
        // A controller for each row keeps the condition of one case from deciding another.
        auto def = std::make_shared<AnimatorController>();
        def->addInt("accuracy");
        def->addFloat("vel");
        AnimatorLayer& l = def->addLayer("base");
        AnimatorState &from = l.addState("from"), &to = l.addState("to");
        AnimatorTransition& t = l.addTransition(from, to);
        const char* p = k.onInt ? "accuracy" : "vel";
        switch (k.mode) {
        case ConditionMode::Greater:
            t.whenGreater(p, k.threshold);
            break;
        case ConditionMode::Less:
            t.whenLess(p, k.threshold);
            break;
        case ConditionMode::Equals:
            t.whenEquals(p, k.threshold);
            break;
        default:
            t.whenNotEqual(p, k.threshold);
            break;
        }
        Animator& a = engine.scene().createObject().addComponent<Animator>(def);
        k.onInt ? a.setInteger(p, int(k.value)) : a.setFloat(p, float(k.value));
        // One frame is enough, because a layer may enter its entry state and take a transition in
        // the same update.
        frames();
        EXPECT_EQ(state(a) == "to", k.taken)
            << p << " mode " << int(k.mode) << " " << k.threshold << " vs " << k.value;
    }
}

TEST_F(AnimatorFixture, BehavioursRunEnterInputUpdateExitInOrder) {
    c->addTrigger("go");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a"), &b = l.addState("b");
    // The constructor argument becomes the tag, which tells apart two behaviours on one state and
    // shows that they run in the order they were added.
    a.addBehaviour<Recorder>("1").addBehaviour<Recorder>("2");
    b.addBehaviour<Recorder>();
    l.addTransition(a, b).whenTrigger("go");
    Animator& an = spawn();
    frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.enter", "a2.enter", "a1.update", "a2.update"}))
        << "a state just entered reads no input";
    calls.clear();
    an.setTrigger("go");
    frames();
    // The state being left reads input but gets no update in this frame; the state being entered
    // gets its update without reading input.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a1.input", "a2.input", "a1.exit", "a2.exit", "b.enter", "b.update"}));
    // The search covers the states of the whole controller, two on "a" and one on "b", and the
    // single form gives the first.
    EXPECT_EQ(an.getBehaviours<Recorder>().size(), 3u);
    EXPECT_EQ(an.getBehaviour<Recorder>()->tag, "1");
}

namespace {
// Sets a trigger on entering: the machine moves on at the next update, not in this one.
struct PassOn : StateBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.setTrigger("go"); }
};
} // namespace

namespace {
// Turns "input" into the trigger before the transitions: the machine moves in the same update.
struct Tapper : StateBehaviour {
    bool tapped = false;
    void OnStateInput(Animator& a, const AnimatorStateInfo&, int) override {
        // The flag is not cleared here; input stops arriving once the machine has left this state.
        if (tapped) a.setTrigger("go");
    }
};
} // namespace

TEST_F(AnimatorFixture, ParametersSetOnInputMoveTheMachineInTheSameUpdate) {
    c->addTrigger("go");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a"), &b = l.addState("b");
    a.addBehaviour<Tapper>();
    l.addTransition(a, b).whenTrigger("go");
    Animator& an = spawn();
    // Enters "a" first, since a state reads no input in the update that enters it.
    frames();
    an.getBehaviour<Tapper>()->tapped = true;
    frames();
    EXPECT_EQ(state(an), "b");
    EXPECT_FALSE(an.getBool("go")) << "used by the transition";
}

TEST_F(AnimatorFixture, AtMostOneTransitionPerLayerPerUpdate) {
    c->addTrigger("go");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a"), &b = l.addState("b"), &end = l.addState("end");
    b.addBehaviour<PassOn>();
    l.addTransition(a, b).whenTrigger("go");
    l.addTransition(b, end).whenTrigger("go");
    Animator& an = spawn();
    // Set before the first update, so that one update does the entry and the step to "b". Entering
    // "b" sets the trigger again, and the step to "end" must still wait for the next update.
    an.setTrigger("go");
    frames();
    EXPECT_EQ(state(an), "b") << "entry, then one transition";
    frames();
    EXPECT_EQ(state(an), "end");
}

TEST_F(AnimatorFixture, DisabledMachineStandsStillAndContinuesWhenEnabled) {
    c->addTrigger("go");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a"), &b = l.addState("b");
    a.addBehaviour<Recorder>();
    l.addTransition(a, b).whenTrigger("go");
    Animator& an = spawn();
    frames(3);
    // After three frames this is 0.5: the entering frame counts nothing and the two others 0.25
    // each.
    float before = an.getCurrentStateInfo(0).normalizedTime;
    an.setEnabled(false);
    calls.clear();
    an.setTrigger("go");
    frames(4);
    EXPECT_TRUE(calls.empty()) << "no updates";
    EXPECT_EQ(state(an), "a") << "no transitions";
    EXPECT_FLOAT_EQ(an.getCurrentStateInfo(0).normalizedTime, before);
    an.setEnabled(true);
    frames();
    EXPECT_EQ(state(an), "b") << "the trigger set while disabled is still there";
    // No "a.enter" here: the machine went on from where it stood instead of starting over. "b" has
    // no recorder, so its entry leaves no trace.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.input", "a.exit"}));
}

TEST_F(AnimatorFixture, DeactivatedObjectStartsOverWhenActivatedAgain) {
    c->addTrigger("go");
    // The default of 7 differs from the value set below, so a parameter put back to its default
    // can be told from one that was kept.
    c->addInt("count", 7);
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a"), &b = l.addState("b");
    l.addTransition(a, b).whenTrigger("go");
    Animator& an = spawn();
    an.setTrigger("go");
    an.setInteger("count", 1);
    frames();
    EXPECT_EQ(state(an), "b");
    an.gameObject().setActive(false);
    frames();
    an.gameObject().setActive(true);
    // Read before any frame has run: the parameters are back as soon as the object is active.
    EXPECT_EQ(an.getInteger("count"), 7);
    frames();
    EXPECT_EQ(state(an), "a");

    // With the state kept, the same switching off and on must leave the machine in "b" rather than
    // send it back to the entry.
    an.setKeepStateOnDisable(true);
    an.setTrigger("go");
    frames();
    an.gameObject().setActive(false);
    an.gameObject().setActive(true);
    frames();
    EXPECT_EQ(state(an), "b");
}

namespace {
// Switches its own machine off, as a coin does once it has paid out.
struct SwitchOff : StateBehaviour {
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override { a.setEnabled(false); }
};
} // namespace

TEST_F(AnimatorFixture, BehaviourCanSwitchItsMachineOff) {
    AnimatorLayer& l = c->addLayer("base");
    // The order matters: the switch-off runs before the recorder's update, which must then be
    // skipped.
    l.addState("a").addBehaviour<SwitchOff>().addBehaviour<Recorder>();
    // This layer comes after the one that switches the machine off, so even its entry state must
    // not be entered.
    c->addLayer("second").addState("b").addBehaviour<Recorder>();
    Animator& an = spawn();
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enter"})) << "nothing after the switch-off";
    EXPECT_FALSE(an.enabled());
}

TEST_F(AnimatorFixture, PlayJumpsOnTheNextUpdate) {
    AnimatorLayer& l = c->addLayer("base");
    l.addState("a").addBehaviour<Recorder>();
    l.addState("b", 2.0f).addBehaviour<Recorder>();
    Animator& an = spawn();
    frames();
    calls.clear();
    // Starts "b" half way through, which is 1 s into its 2 s.
    an.play("b", -1, 0.5f);
    EXPECT_EQ(state(an), "a");
    frames();
    EXPECT_EQ(state(an), "b");
    // The entering frame adds no time, so the start offset reads back exactly.
    EXPECT_FLOAT_EQ(an.getCurrentStateInfo(0).normalizedTime, 0.5f);
    // There is no "a.input": the jump is made before the old state could read input.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.exit", "b.enter", "b.update"}));

    test::LogCapture log;
    an.play("missing");
    EXPECT_TRUE(log.contains("missing"));
}

TEST_F(AnimatorFixture, WrongParametersAreReportedAndChangeNothing) {
    c->addBool("flag");
    c->addLayer("base").addState("a");
    Animator& an = spawn();
    test::LogCapture log;
    // Two kinds of mistake follow: a name that does not exist, then a bool used as a trigger and
    // read as an integer.
    an.setFloat("nope", 1);
    an.setTrigger("flag");
    EXPECT_EQ(an.getInteger("flag"), 0);
    EXPECT_FALSE(an.getBool("flag"));
    // One line for each of the three wrong calls; reading the bool as a bool adds none.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.contains("\"nope\""));
    EXPECT_TRUE(log.contains("which is a bool"));
    // A layer index out of range gives an empty state info.
    EXPECT_EQ(an.getCurrentStateInfo(5).name, "");
}

TEST_F(AnimatorFixture, BadControllerDefinitionsAreReported) {
    test::LogCapture log;
    c->addBool("flag");
    c->addBool("flag");
    AnimatorLayer& l = c->addLayer("base");
    // A length of 0 could not serve to normalise time, so it is reported and replaced by 1 s.
    AnimatorState &a = l.addState("a"), &b = l.addState("b", 0);
    l.addTransition(a, b).whenTrue("unknown");
    l.addTransition(a, b).whenGreater("flag", 1);
    AnimatorState& foreign = c->addLayer("other").addState("x");
    l.addTransition(a, foreign);
    // The five are the repeated parameter, the zero length, the unknown parameter, the number
    // condition on a bool and the target in another layer.
    EXPECT_EQ(log.lines.size(), 5u);
    EXPECT_FLOAT_EQ(b.length(), 1.0f);
    Animator& an = spawn();
    // Even with the bool true, a transition that has a bad condition must not fire on what is left
    // of it.
    an.setBool("flag", true);
    frames(3);
    EXPECT_EQ(state(an), "a") << "broken transitions are never taken";
}

TEST_F(AnimatorFixture, TweenCallbackTriggersATransitionInTheSameFrame) {
    c->addTrigger("done");
    AnimatorLayer& l = c->addLayer("base");
    AnimatorState &a = l.addState("a"), &b = l.addState("b");
    l.addTransition(a, b).whenTrigger("done");
    Animator& an = spawn();
    // The tween lasts exactly one frame, so its callback sets the trigger in the first frame,
    // before the machine has entered "a".
    tween::moveX(an.transform(), 1, 0.25f).onComplete([&] { an.setTrigger("done"); });
    frames();
    EXPECT_EQ(state(an), "b") << "the state machines update after the tweens";
}

TEST_F(AnimatorFixture, UnscaledMachineRunsAtTimeScaleZero) {
    c->addLayer("base").addState("a");
    Animator& scaled = spawn();
    Animator& unscaled = spawn();
    unscaled.setUpdateMode(AnimatorUpdateMode::Unscaled);
    engine.time().timeScale = 0;
    frames(3);
    EXPECT_FLOAT_EQ(scaled.getCurrentStateInfo(0).normalizedTime, 0);
    // Three frames give 0.5, as the first only enters the state; the scaled machine did enter, but
    // its time stands at 0.
    EXPECT_FLOAT_EQ(unscaled.getCurrentStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorFixture, ControllerDrawsAsText) {
    c->addTrigger("extend");
    c->addBool("dead");
    c->addFloat("vel", 2.5f);
    AnimatorLayer& l = c->addLayer("stick");
    AnimatorState &r = l.addState("retracted"), &e = l.addState("extended", 0.5f, 2), &d = l.addState("dead");
    // No entry is set, so the first state added becomes the entry in the text below.
    r.addBehaviour<Recorder>();
    l.addTransition(r, e).whenTrigger("extend");
    l.addTransition(e, r).exitTime(1).whenLess("vel", 0);
    l.addAnyStateTransition(d).whenTrue("dead");
    // Only what differs from the usual is written: a speed of 1 is left out, while the speed of 2
    // on "extended" is shown.
    EXPECT_EQ(c->describe(), "controller \"test\"\n"
                             "  parameter extend: trigger\n"
                             "  parameter dead: bool = 0\n"
                             "  parameter vel: float = 2.5\n"
                             "  layer 0 \"stick\"\n"
                             "    any state -> dead when dead\n"
                             "    state retracted (entry), 1 s, (anonymous namespace)::Recorder\n"
                             "      -> extended when extend\n"
                             "    state extended, 0.5 s, speed 2\n"
                             "      -> retracted when exit time 1 and vel < 0\n"
                             "    state dead, 1 s\n");
    std::string mermaid = c->toMermaid();
    // States are named by layer and position, so L0_0 is "retracted", the entry, and L0_2 is
    // "dead".
    EXPECT_NE(mermaid.find("[*] --> L0_0"), std::string::npos);
    EXPECT_NE(mermaid.find("L0_any --> L0_2 : dead"), std::string::npos);
}
