/*
 * Checks the flight formulas on plain numbers: apex, frame by frame integration, spin, bounce
 * volume, height limits and the pull toward the middle. The integrator is compared with the closed
 * formula, so a change to gravity has to reach both.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ball/flight_rules.h"

using namespace bb;

TEST(FlightRules, ApexFollowsFromLaunchSpeed) {
    // Gravity is 30, so the apex is speed squared over 60: 15 x 15 / 60 = 3.75.
    EXPECT_FLOAT_EQ(jumpApex(15), 3.75f);
    EXPECT_FLOAT_EQ(jumpApex(45), 33.75f);
    EXPECT_NEAR(jumpApex(45 + kPerfectBoost), 70.42f, 0.01f);
}

TEST(FlightRules, IntegratedFlightReachesTheApex) {
    // 60 frames per second: the integrated peak lies within one frame's rise of the exact apex.
    for (float launch : {15.0f, 25.0f, 45.0f, 65.0f}) {
        Vec3 pos{0, 0, 1}, speed{0, launch, 0};
        float peak = 0;
        // Runs until the ball falls as fast as it rose, well past the peak.
        while (speed.y > -launch) {
            integrateFlight(pos, speed, 1.0f / 60);
            peak = std::max(peak, pos.y);
        }
        // Moving before slowing overshoots the exact apex by about half a frame's rise, which the
        // tolerance of a full frame covers.
        EXPECT_NEAR(peak, jumpApex(launch), launch / 60) << "launch " << launch;
        EXPECT_FLOAT_EQ(pos.z, 1);
    }
}

TEST(FlightRules, GravityActsAfterTheMove) {
    Vec3 pos{}, speed{0, 10, 0};
    // The move uses the old speed, 10 x 0.5 = 5; then the speed becomes 10 - 30 x 0.5 = -5.
    integrateFlight(pos, speed, 0.5f);
    EXPECT_FLOAT_EQ(pos.y, 5);
    EXPECT_FLOAT_EQ(speed.y, -5);
}

TEST(FlightRules, SpinAndBoing) {
    EXPECT_FLOAT_EQ(jumpSpin(3, 65, false), 650);
    EXPECT_FLOAT_EQ(jumpSpin(2, 0.05f, true), 10);
    EXPECT_FLOAT_EQ(jumpSpin(2, 0.05f, false), -10);
    EXPECT_FLOAT_EQ(jumpSpin(1, 25, false), 50);
    // These values fit 0.1 + 0.02 x speed, capped at 1.
    EXPECT_FLOAT_EQ(boingVolume(5), 0.2f);
    EXPECT_FLOAT_EQ(boingVolume(25), 0.6f);
    EXPECT_FLOAT_EQ(boingVolume(60), 1);
}

TEST(FlightRules, CheckpointFloorAndDestructables) {
    EXPECT_TRUE(belowCheckpoint(10.55f, 10, false));
    EXPECT_FALSE(belowCheckpoint(10.6f, 10, false));
    EXPECT_TRUE(belowCheckpoint(11.55f, 10, true));
    EXPECT_FLOAT_EQ(checkpointRestY(10, false), 11);
    EXPECT_FLOAT_EQ(checkpointRestY(10, true), 11.6f);
    EXPECT_TRUE(reachesDestructable(19, 20, false));   // 19.6 > 19.5
    EXPECT_FALSE(reachesDestructable(19, 20, true));   // 18.8 < 19.5
    EXPECT_TRUE(reachesDestructable(19.8f, 20, true)); // 19.6 > 19.5
}

TEST(FlightRules, CentringPullsTowardTheMiddle) {
    // An offset of exactly 0.25 is still left alone.
    EXPECT_FLOAT_EQ(centredX(0.25f, 0.1f), 0.25f);
    EXPECT_FLOAT_EQ(centredX(2, 0.1f), 2 - 1.75f * 2 * 0.1f);
    EXPECT_FLOAT_EQ(centredX(-2, 0.1f), -2 + 1.75f * 2 * 0.1f);
}
