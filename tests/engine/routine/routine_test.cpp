/*
 * Runs coroutines on a behaviour and reads their progress from numbers they append to a list. A
 * routine runs up to its first wait when it is started, and the engine's frames resume it later.
 * The tests vary what it waits for and what happens to its owner meanwhile: a stop, a disabled
 * component, an inactive or destroyed object. Frames last 0.1 s, so waiting times can be counted
 * in frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

using namespace bb;

namespace {

// The numbers in marks identify both the routine and the step reached, which lets several routines
// share one list and still show their order.
struct Runner : Behaviour {
    std::vector<int> marks;
    Routine seconds(float s) {
        marks.push_back(1);
        co_await WaitForSeconds{s};
        marks.push_back(2);
    }
    Routine realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        marks.push_back(3);
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            marks.push_back(10 + i);
            co_await NextFrame{};
        }
    }
    Routine child() {
        marks.push_back(20);
        co_await NextFrame{};
        marks.push_back(21);
    }
    Routine parent() {
        co_await child();
        marks.push_back(22);
    }
    // Counts its own frame's end: a nested routine stopped while its parent waits must not leak.
    struct Alive {
        // Lives as a local in the coroutine frame, so the count falls when that frame is
        // destroyed, even if the routine never resumes.
        int& count;
        explicit Alive(int& c) : count(c) { ++count; }
        ~Alive() { --count; }
    };
    static inline int alive = 0; // outlives the runner, which the test destroys
    Routine waitingChild() {
        Alive a(alive);
        // Far longer than the test runs, so it can end by being stopped but not by finishing.
        co_await WaitForSeconds{100};
    }
    Routine waitingParent() {
        Alive a(alive);
        co_await waitingChild();
    }
    Routine endOfFrame() {
        co_await EndOfFrame{};
        marks.push_back(30);
    }
};

struct RoutineFixture : ::testing::Test {
    Engine engine;
    Runner* runner = nullptr;
    RoutineFixture() {
        engine.scenes().registerScene("s", [](Scene&) {});
        engine.scenes().loadSceneNow("s");
        runner = &engine.scene().createObject("r").addComponent<Runner>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.1f);
    }
};

} // namespace

TEST_F(RoutineFixture, RunsSynchronouslyToFirstWaitThenResumes) {
    runner->startRoutine(runner->frames());
    EXPECT_EQ(runner->marks, (std::vector<int>{10}));
    frames(1);
    EXPECT_EQ(runner->marks, (std::vector<int>{10, 11}));
    // The third wait follows mark 12, so one more resume is needed for the routine to finish;
    // nothing is left running after that.
    frames(5);
    EXPECT_EQ(runner->marks, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(engine.scene().routines().running(), 0u);
}

TEST_F(RoutineFixture, GameTimeWaitStandsStillAtTimeScaleZeroButRealtimeGoesOn) {
    engine.time().timeScale = 0;
    runner->startRoutine(runner->seconds(0.25f));
    runner->startRoutine(runner->realtime(0.25f));
    // 0.5 s of real time pass, enough for the 0.25 s realtime wait, while game time gains nothing.
    frames(5);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 3}));
    engine.time().timeScale = 1;
    // Two frames bring 0.2 s of game time, still short of 0.25; the third brings 0.3 and ends the
    // wait.
    frames(2);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 3}));
    frames(1);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 3, 2}));
}

TEST_F(RoutineFixture, NestedRoutineFinishesBeforeParentGoesOn) {
    runner->startRoutine(runner->parent());
    EXPECT_EQ(runner->marks, (std::vector<int>{20}));
    frames(1);
    // The child ends and its parent goes on within one frame; waiting on a routine costs no extra
    // frame.
    EXPECT_EQ(runner->marks, (std::vector<int>{20, 21, 22}));
}

TEST_F(RoutineFixture, EndOfFrameWaitResumesInTheSameFrame) {
    runner->startRoutine(runner->endOfFrame());
    EXPECT_TRUE(runner->marks.empty());
    frames(1);
    EXPECT_EQ(runner->marks, (std::vector<int>{30}));
}

TEST_F(RoutineFixture, DeactivationAndDestructionStopRoutines) {
    runner->startRoutine(runner->frames());
    runner->gameObject().setActive(false);
    // Activating the object again does not revive the routine, so mark 11 never appears.
    runner->gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(runner->marks, (std::vector<int>{10}));
    runner->startRoutine(runner->seconds(1));
    engine.scene().destroy(runner->gameObject());
    // Two seconds are well past the 1 s wait, so a surviving routine would have had time to resume
    // on a destroyed runner.
    frames(20);
    EXPECT_EQ(engine.scene().routines().running(), 0u);
}

TEST_F(RoutineFixture, DisablingTheBehaviourAloneKeepsItsRoutines) {
    runner->startRoutine(runner->frames());
    // Unlike deactivating the object, this leaves the routine running, and the next frame still
    // adds 11.
    runner->setEnabled(false);
    frames(1);
    EXPECT_EQ(runner->marks, (std::vector<int>{10, 11}));
}

TEST_F(RoutineFixture, StopRoutineById) {
    RoutineId id = runner->startRoutine(runner->frames());
    runner->stopRoutine(id);
    frames(3);
    EXPECT_EQ(runner->marks, (std::vector<int>{10}));
}

TEST_F(RoutineFixture, StoppingAParentEndsTheNestedRoutineItWaitsOn) {
    // The counter is static and keeps its value between tests, so it starts from a known zero.
    Runner::alive = 0;
    RoutineId id = runner->startRoutine(runner->waitingParent());
    frames(2);
    // One count for the parent and one for the child it is waiting on.
    EXPECT_EQ(Runner::alive, 2);
    runner->stopRoutine(id);
    // Both coroutine frames are gone as soon as the stop returns, without a frame in between.
    EXPECT_EQ(Runner::alive, 0);
    runner->startRoutine(runner->waitingParent());
    engine.scene().destroy(runner->gameObject()); // a scene change during a fade
    // Destruction takes effect at the end of a frame, so the count is read after one.
    frames(1);
    EXPECT_EQ(Runner::alive, 0);
}
