// The figures' body state machine: the hooks the ball's states call move it, and a trigger left
// over from an earlier flight or poke never fires late.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/human_rig.h"
#include "game/ball/skins/skin_models.h"

using namespace bb;

namespace {

struct HumanRigGraph : ::testing::Test {
    Engine engine;
    Human* figure = nullptr;
    HumanRigGraph() {
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
        GameObject* go = engine.scene().instantiate(skinBallTemplate("Ninja"), {0, 10, 0}, Quat::identity());
        figure = go->getComponent<Human>();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    std::string state() { return figure->sphere->getComponent<Animator>()->getCurrentStateInfo(0).name; }
};

} // namespace

TEST_F(HumanRigGraph, PokesAndFlightsMoveItAndALeftoverTriggerNeverFiresLate) {
    EXPECT_EQ(state(), "hanging");
    figure->OnJumpStarted();
    frames(1);
    EXPECT_EQ(state(), "flicked");
    figure->OnJumpStarted(); // a bounce off metal: a second flight without a poke between
    frames(1);
    figure->OnPoked();
    frames(1);
    EXPECT_EQ(state(), "poked");
    frames(90);
    EXPECT_EQ(state(), "hanging") << "the jolt settles; the second flight's trigger did not fire";
    figure->OnPoked(); // a crate or metal in between leaves no jump: the flight clears it
    figure->OnJumpStarted();
    frames(1);
    EXPECT_EQ(state(), "flicked");
    frames(5);
    EXPECT_EQ(state(), "flicked");
}

TEST_F(HumanRigGraph, OnAFlippedLevelItTurnsOverOntoItsHandAndStaysSo) {
    figure->PlaceForLevel(4);
    EXPECT_FLOAT_EQ(figure->transform().position().y, 10) << "where the ball stands";
    frames(60);
    EXPECT_EQ(state(), "upsideDown");
    HumanRig* rig = figure->body->getComponent<HumanRig>();
    ASSERT_TRUE(rig);
    float hand = rig->grip->position().y;
    EXPECT_GT(rig->knees[0]->position().y, hand + 1) << "the legs are up";
    EXPECT_GT(rig->knees[1]->position().y, hand + 1);
    figure->OnJumpStarted();
    figure->OnPoked();
    frames(10);
    EXPECT_EQ(state(), "upsideDown");
}

TEST_F(HumanRigGraph, OtherLevelsLeaveItHanging) {
    for (int level : {3, 5, 9, 13}) {
        figure->PlaceForLevel(level);
        frames(40);
        EXPECT_EQ(state(), "hanging") << level;
        EXPECT_FLOAT_EQ(figure->transform().position().y, 10) << level;
    }
}
