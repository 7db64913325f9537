/*
 * Pins down the arithmetic between a touch and a launch with tables of inputs and expected
 * results. Vertical speed gives an accuracy grade and a wobble, a drag gives a bend angle and from
 * it a release speed, and heights above a checkpoint or the ground give a root angle. The
 * functions are called with plain values and need no engine or scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/ball/aim_rules.h"

using namespace bb;

TEST(AimRules, AccuracyFromVerticalSpeed) {
    struct Case {
        float speed;
        int accuracy;
    };
    // The sign of the speed is ignored. Below 6 grades 2, from 6 to below 16 grades 1, and from 16
    // up grades 0, so each limit belongs to the worse grade.
    for (Case c : {Case{0, 2}, {5.9f, 2}, {-5.9f, 2}, {6.0f, 1}, {-6.0f, 1}, {15.9f, 1}, {16.0f, 0}, {-16.0f, 0}, {45, 0}})
        EXPECT_EQ(accuracyFromSpeed(c.speed), c.accuracy) << "speed " << c.speed;
}

TEST(AimRules, PerfectSpotLiftsTheGrade) {
    EXPECT_EQ(perfectSpotAccuracy(2), 3);
    EXPECT_EQ(perfectSpotAccuracy(1), 2);
    // Not a plain step up by one: the lowest grade jumps straight to 2.
    EXPECT_EQ(perfectSpotAccuracy(0), 2);
}

TEST(AimRules, WellTimedTapsDoNotWobble) {
    EXPECT_EQ(wobbleMagnitudeFor(5.9f), 0);
    // From a speed of 6 the wobble is half the speed and keeps its sign.
    EXPECT_FLOAT_EQ(wobbleMagnitudeFor(-10), -5);
    EXPECT_FLOAT_EQ(wobbleMagnitudeFor(20), 10);
}

// An inch of downward drag bends the stick by 60 degrees, which is also the cap. Bends of -30 and
// -60 launch at 25 and 45, while -15 is too small to launch.
TEST(AimRules, DragBendsAndReleases) {
    constexpr float dpi = 300;
    struct Case {
        const char* what;
        float dragDown; // pixels
        float angle;
        std::optional<float> launch;
    };
    const Case cases[] = {
        {"upward drag keeps the stick straight", -150, 0, std::nullopt},
        {"quarter inch releases nothing", dpi / 4, -15, std::nullopt},
        {"half inch", dpi / 2, -30, 25},
        {"full inch", dpi, -60, 45},
        {"beyond an inch is capped", dpi * 3, -60, 45},
    };
    for (const Case& c : cases) {
        // Dragging down lowers y, hence the subtraction.
        float a = bendAngle(1000, 1000 - c.dragDown, dpi);
        EXPECT_FLOAT_EQ(a, c.angle) << c.what;
        std::optional<float> s = releaseSpeed(a);
        // Stops here on a mismatch, so the expected launch is dereferenced only when both sides
        // have a value.
        ASSERT_EQ(s.has_value(), c.launch.has_value()) << c.what;
        if (s) {
            EXPECT_FLOAT_EQ(*s, *c.launch) << c.what;
        }
    }
}

TEST(AimRules, DensityDecidesWhatAnInchIs) {
    // The same 80 pixels at 300 dpi would bend the stick by just 16 degrees.
    EXPECT_FLOAT_EQ(bendAngle(500, 420, 160), -30); // half an inch on a 160 dpi screen
}

TEST(AimRules, StickTremblesOnlyPastThirtyDegrees) {
    // Exactly 30 degrees is still calm.
    Tremble calm = trembleAt(-30, 0.1f);
    EXPECT_EQ(calm.x, 0);
    EXPECT_EQ(calm.z, 0);
    Tremble shaky = trembleAt(-60, 0.1f);
    // With t = 0.1 the arguments 8 and 9 mean 80 and 90 radians per second, so the two axes drift
    // out of step.
    EXPECT_NEAR(shaky.x, 2 * std::sin(8.0f), 1e-5f);
    EXPECT_NEAR(shaky.z, 2 * std::sin(9.0f), 1e-5f);
}

TEST(AimRules, FloorTableFirstMatchingRowWins) {
    constexpr float t = -40; // steep row: -0.8 t - 180 = -148, shallow row: -0.5 t - 180 = -160
    struct Case {
        const char* what;
        FloorQuery q;
        std::optional<float> angle;
    };
    // The numbers in a query are the bend, the ball's height, the checkpoint's height if there is
    // one, and the ground's height; the flags are LevelG and human. Limits are exclusive: a ball
    // 3.9 above a LevelG checkpoint still matches, one 4 above does not. The raised ground case
    // shows that the human ground row looks at the height itself, while the general row subtracts
    // the ground.
    const Case cases[] = {
        {"LevelG close", {t, 12.4f, 10, 0, true, false}, -148},
        {"LevelG a bit higher", {t, 13.9f, 10, 0, true, false}, -160},
        {"LevelG human takes the LevelG rows", {t, 12, 10, 0, true, true}, -148},
        {"LevelG far", {t, 14, 10, 0, true, false}, std::nullopt},
        {"human close", {t, 12.9f, 10, 0, false, true}, -132},
        {"human higher", {t, 13.9f, 10, 0, false, true}, -150},
        {"human far", {t, 14, 10, 0, false, true}, std::nullopt},
        {"checkpoint close", {t, 11.4f, 10, 0, false, false}, -148},
        {"checkpoint higher", {t, 12.9f, 10, 0, false, false}, -160},
        {"checkpoint far", {t, 13, 10, 0, false, false}, std::nullopt},
        {"human near the ground", {t, 3.9f, std::nullopt, 0, false, true}, -150},
        {"human above 4 but near a raised ground", {t, 5, std::nullopt, 2, false, true}, -148},
        {"near the ground", {t, 3.9f, std::nullopt, 0, false, false}, -148},
        {"high above the ground", {t, 4, std::nullopt, 0, false, false}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(floorRootAngle(c.q), c.angle) << c.what;
}

TEST(AimRules, HumanRowsAloneForTheBodyPose) {
    // The same query gives -148 through floorRootAngle, where the LevelG rows come first.
    EXPECT_EQ(humanFloorAngle({-40, 12, 10, 0, true, true}), -132.0f) << "the LevelG rows are not part of it";
    EXPECT_EQ(humanFloorAngle({-40, 3, std::nullopt, 0, false, true}), -150.0f);
    EXPECT_EQ(humanFloorAngle({-40, 3, std::nullopt, 0, false, false}), std::nullopt);
}
