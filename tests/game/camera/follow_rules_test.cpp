/*
 * Runs the camera's follow rules as plain functions, without an engine or a scene. Follow keeps
 * the state and the camera position between steps, so a test can play a long flight by calling
 * step() with one ball position per frame. The long loops give the camera time to settle before
 * its position is compared.
 */
#include <gtest/gtest.h>

#include "game/camera/follow_rules.h"

using namespace bb;

namespace {

struct Follow {
    FollowState state;
    Vec3 camera{4, 4.5f, -15.7f};
    std::optional<float> goalY = 200.0f;
    int level = 0;
    void step(Vec3 ball, bool hasBlocks = true) {
        // An empty result means that the camera stays where it is for this frame.
        if (auto p = followStep(state, {camera, ball, goalY, hasBlocks, level, 1.0f / 60})) camera = *p;
    }
};

} // namespace

TEST(FollowRules, NeverBelowFiveUnderTheHighestPoint) {
    Follow f;
    f.state.zdiff = 16.7f;
    for (float y = 1; y <= 40; y += 0.5f) f.step({0, y, 1});
    for (int i = 0; i < 300; ++i) f.step({0, 2, 1});
    // The ball peaked at 40, so the camera may sink no lower than 40 - 5 = 35, though the ball is
    // back at 2.
    EXPECT_NEAR(f.camera.y, 35, 1e-3f);
    EXPECT_FLOAT_EQ(f.camera.z, 1 - 16.7f);
}

TEST(FollowRules, WithoutBlocksTheFloorDoesNotRise) {
    Follow f;
    for (int i = 0; i < 120; ++i) f.step({0, 40, 1}, false);
    for (int i = 0; i < 300; ++i) f.step({0, -10, 1}, false);
    EXPECT_FLOAT_EQ(f.camera.y, 4);
}

TEST(FollowRules, SidewaysFromLevelFifteen) {
    for (auto [level, x] : {std::pair{14, 4.0f}, std::pair{15, 7.0f}}) {
        Follow f;
        f.level = level;
        // With the ball at x 3, level 14 leaves the camera at 4 and level 15 moves it to 4 + 3 =
        // 7.
        f.step({3, 1, 1});
        EXPECT_FLOAT_EQ(f.camera.x, x) << "level " << level;
    }
}

TEST(FollowRules, StaysAboveTheGoalOncePassed) {
    Follow f;
    f.goalY = 20;
    f.camera.y = 26;
    f.step({0, 30, 1});
    EXPECT_TRUE(f.state.won);
    EXPECT_FLOAT_EQ(f.camera.y, 26) << "the crossing frame does not move";
    for (int i = 0; i < 300; ++i) f.step({0, 0, 1});
    // Once won, the lower limit hangs on the goal: 20 + 5.5 = 25.5, even with the ball at 0.
    EXPECT_FLOAT_EQ(f.camera.y, 25.5f);
}

TEST(FollowRules, BendingWidensTheView) {
    EXPECT_FLOAT_EQ(fovTarget(-60, 1), 75);
    EXPECT_NEAR(fovTarget(-60, 3), 102.857f, 1e-3f);
    EXPECT_FLOAT_EQ(fovTarget(-30, 3), 60);
    EXPECT_FLOAT_EQ(fovTarget(0, 0), 60);
}
