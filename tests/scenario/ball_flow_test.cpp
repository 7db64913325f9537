/*
 * Plays the ball frame by frame through launches, flights, taps and landings, and checks the state
 * graph, speeds, bones and score that result. A drag bends the stick and its release launches the
 * ball; a tap in flight shoots the stick, and what it strikes decides whether the ball sticks,
 * drops or dies. The speed at the tap grades the landing, and the grade drives combo and points.
 * BallWorld collects words, points and fails, while level, combo and score sit in the static
 * GameData::data, which the tests set only once their world exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ball_world.h"
#include "engine/render/trail_renderer.h"
#include "game/ball/ball_looks.h"
#include "game/ball/ball_states.h"
#include "game/ball/flight_rules.h"
#include "game/ball/jump_behaviour.h"
#include "game/records/game_data.h"
#include "game/rules/my_constants.h"
#include "game/rules/scoring.h"

using namespace bb;
using namespace bb::test;

namespace {

struct BallFlow : ::testing::Test {
    BallWorld w;
    /// Launch with a full-inch drag and wait for the top of the jump.
    void launchToApex(float inches = 1) {
        // An assertion that fails in this helper ends only the helper; the calling test runs on
        // with the ball wherever it is.
        w.dragRelease(inches);
        ASSERT_TRUE(w.until([&] { return w.flying(); }, 60));
        // Gravity takes 0.5 off the speed each frame, so the wait ends with the ball still rising
        // at a little under 3. That is well inside the band below 6 that counts as a well-timed
        // tap.
        ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < 3; }, 300));
    }
};

} // namespace

TEST_F(BallFlow, FirstDragAndReleaseOfALevelLaunchesTheBall) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    ASSERT_TRUE(w.graph().getCurrentStateInfo(0).isName("extended")) << "the level starts with the stick in the column";
    EXPECT_TRUE(w.stuck());
    w.dragRelease(1);
    ASSERT_TRUE(w.until([&] { return w.flying(); }, 60));
    float peak = 0;
    // The condition also samples the height once a frame. It waits for a speed below -1 rather
    // than 0, so the top has surely been passed.
    w.until([&] {
        peak = std::max(peak, w.ballPos().y);
        return w.graph().getFloat("vel") < -1;
    });
    // The ball rests at 1.1 before the launch, and 45 is the launch speed of a one-inch drag.
    EXPECT_NEAR(peak, 1.1f + jumpApex(45), 1.0f);
    EXPECT_TRUE(w.flying()) << "the opening poke must not catch the first flight";
    EXPECT_TRUE(w.stage->started);
    EXPECT_GT(angleBetween(w.ball->sphere->transform().rotation(), Quat::identity()), 10) << "the jump spins the body";
    EXPECT_TRUE(nearlyEqual(w.ball->sphere->transform().position(), w.ballPos(), 1e-3f)) << "the body stays on the stick";
}

TEST_F(BallFlow, ShortDragReleasesNothingAndTheStickRelaxes) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    // A quarter inch bends the stick by 15 degrees but is too short to launch.
    w.dragRelease(0.25f);
    w.frames(30);
    EXPECT_TRUE(w.stuck());
    EXPECT_TRUE(w.graph().getCurrentStateInfo(0).isName("extended"));
    EXPECT_NEAR(w.ballPos().y, 1.1f, 1e-4f);
}

TEST_F(BallFlow, WellTimedTapOnAPerfectSpotScoresInsane) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    launchToApex(1);
    // The bull's-eye sits right where the ball hangs at the top of its jump.
    w.plate(w.ballPos().y, 3, "perfect");
    w.tap();
    ASSERT_TRUE(w.until([&] { return w.stuck(); }, 10));
    // A tap this slow earns 2 on a plain block; the bull's-eye lifts it to 3.
    EXPECT_EQ(w.graph().getInteger("accuracy"), 3);
    EXPECT_EQ(w.stage->jumpType, 3);
    EXPECT_EQ(GameData::data.combo, 1);
    EXPECT_EQ(GameData::data.score, 100 + 10) << "perfect spot 10 x B, then the timing points 1 x B";
    // One landing gives two words, in this order: the surface that was struck, then the timing of
    // the tap.
    ASSERT_EQ(w.words.size(), 2u);
    EXPECT_FALSE(w.words[0].timing);
    EXPECT_EQ(w.words[0].accuracy, 2);
    EXPECT_TRUE(w.words[1].timing);
    EXPECT_EQ(w.words[1].accuracy, 3);
    // The next launch gets the perfect boost.
    float y0 = w.ballPos().y;
    // The same one-inch drag launches at 45 from a plain block; after an accuracy of 3 it launches
    // at 65. The rise is measured from y0, as the ball now hangs high up the column.
    w.dragRelease(1);
    float peak = 0;
    w.until([&] {
        peak = std::max(peak, w.ballPos().y);
        return w.graph().getFloat("vel") < -1;
    });
    EXPECT_NEAR(peak - y0, jumpApex(65), 1.5f);
}

TEST_F(BallFlow, WithoutAHudShowingPointsOnlyTheSurfaceScores) {
    // The home tower's screen shows no points, so its well-timed taps score nothing.
    w.stage->points = [](const ScoreFeedback&) { return false; };
    w.column(60);
    w.spawnBall();
    w.frames(5);
    launchToApex(1);
    w.plate(w.ballPos().y, 3, "perfect");
    w.tap();
    ASSERT_TRUE(w.until([&] { return w.stuck(); }, 10));
    // Grade and combo come from the landing itself. Only the timing points depend on what the
    // points hook returns, so the score is 100 here and not 110.
    EXPECT_EQ(w.graph().getInteger("accuracy"), 3);
    EXPECT_EQ(GameData::data.combo, 1) << "the combo still counts";
    EXPECT_EQ(GameData::data.score, 100) << "perfect spot 10 x B, no timing points";
}

TEST_F(BallFlow, OutcomesByStruckTag) {
    struct Case {
        const char* tag;
        bool staysStuck;
        bool dead;
        int fails;
    };
    for (Case c : {Case{"good", true, false, 0}, {"metal", false, false, 0}, {"death", false, true, 1}, {"crate", false, false, 0}}) {
        // Each tag gets a world of its own, so a dead ball or a leftover plate cannot affect the
        // next case.
        BallWorld w2;
        w2.column(60);
        w2.spawnBall();
        w2.frames(5);
        w2.dragRelease(1);
        ASSERT_TRUE(w2.until([&] { return w2.graph().getFloat("vel") < 3; }, 300));
        w2.plate(w2.ballPos().y, 3, c.tag);
        w2.tap();
        w2.frames(4);
        EXPECT_EQ(w2.stuck(), c.staysStuck) << c.tag;
        EXPECT_EQ(w2.graph().getBool("dead"), c.dead) << c.tag;
        EXPECT_EQ(w2.fails, c.fails) << c.tag;
        if (!c.staysStuck) {
            // The plate is struck while the ball still rises, so a speed of zero or less shows
            // that the upward motion was stopped, not carried on.
            EXPECT_LE(w2.graph().getBehaviour<JumpBehaviour>()->speed.y, 0) << c.tag << ": the ball drops from rest";
            EXPECT_FALSE(w2.graph().getCurrentStateInfo(0).isName("extended")) << c.tag;
        }
        if (c.dead) {
            EXPECT_FALSE(w2.ball->beak->activeSelf());
            EXPECT_TRUE(w2.ball->shatteredBeak->activeSelf());
            w2.tap();
            w2.frames(2);
            EXPECT_TRUE(w2.graph().getCurrentStateInfo(0).isName("dead")) << "a dead ball ignores taps";
        }
    }
}

TEST_F(BallFlow, MissResetsTheComboAndTheBallKeepsFalling) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    // Starts above zero so that the reset can be seen.
    GameData::data.combo = 4;
    launchToApex(1);
    // Switched off only now, because the ball needed the column to launch from.
    for (auto& b : w.boxes) b->setActive(false); // nothing within reach
    w.tap();
    w.frames(15);
    EXPECT_EQ(GameData::data.combo, 0);
    EXPECT_TRUE(w.flying());
    EXPECT_TRUE(w.graph().getCurrentStateInfo(0).isName("retracted")) << "the stick came back";
    EXPECT_LT(w.graph().getFloat("vel"), 0);
}

TEST(BallFall, FallingFarBelowTheCameraFailsOnceOnlyWhenTheLevelHasBlocks) {
    for (bool listed : {true, false}) {
        BallWorld w;
        w.column(60);
        // Empties only the level's list. The column's boxes still stand, so the ball can launch as
        // usual.
        if (!listed) w.stage->level.blocks.clear(); // a bonus scene or the home tower
        w.spawnBall();
        w.frames(5);
        w.dragRelease(1);
        w.frames(2);
        // The ball is already on its way up; with the boxes gone nothing can catch it on the way
        // down.
        for (auto& b : w.boxes) b->setActive(false);
        // Long enough for the rise, the fall past the limit and a good stretch beyond it, so a
        // fail reported on every frame would push the count over one.
        w.frames(400);
        // Checked in both cases, so that a count of zero cannot come from a fall that was too
        // short.
        EXPECT_LT(w.ballPos().y, w.camera->transform().position().y - kFallOutDistance);
        EXPECT_EQ(w.fails, listed ? 1 : 0) << (listed ? "with blocks" : "without blocks");
    }
}

TEST_F(BallFlow, ThirdWellTimedLandingInARowOnLevelFour) {
    GameData::data.level = 4;
    w.column(200);
    w.spawnBall();
    w.frames(5);
    for (int landing = 1; landing <= 3; ++landing) {
        launchToApex(0.5f);
        // Cleared before each tap, so after the loop only the third landing's points are left.
        w.points.clear();
        w.tap();
        ASSERT_TRUE(w.until([&] { return w.stuck(); }, 10)) << "landing " << landing;
    }
    ASSERT_EQ(w.points.size(), 1u);
    EXPECT_TRUE(w.points[0].timing);
    // Timing points are the combo times the level's base, here 3 x 50. The three landings add up
    // to 50 + 100 + 150, and the plain column adds nothing of its own.
    EXPECT_EQ(w.points[0].points, 150);
    EXPECT_EQ(w.words.back().combo, 3);
    EXPECT_EQ(gradeText(w.words.back().accuracy, w.words.back().combo, MyConstants::kEnglish), "Perfect x3");
    EXPECT_EQ(GameData::data.score, 50 + 100 + 150);
}

TEST_F(BallFlow, DragBendsTheStickAndFlickStraightensIt) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    float dpi = w.engine.input().screen().dpi;
    w.pointer(PointerEvent::Type::Down, {540, 1200});
    w.frames(2);
    // Window y grows upward, so a downward drag subtracts. Going through dpi makes the drag half
    // an inch on any screen.
    w.pointer(PointerEvent::Type::Move, {540, 1200 - dpi / 2});
    w.frames(2);
    auto& ext = *w.graph().getBehaviour<ExtendedBehaviour>();
    // The bend is 60 degrees per inch, so half an inch gives -30.
    EXPECT_FLOAT_EQ(ext.targetAngle, -30);
    EXPECT_NEAR(angleBetween(w.ball->bones[3]->localRotation(), Quat::euler(-30, 0, 0)), 0, 0.01f);
    // Near the ground the root follows the floor table: -0.8 x (-30) - 180.
    EXPECT_NEAR(angleBetween(w.ball->bones[0]->localRotation(), Quat::euler(-156, 0, 0)), 0, 0.01f);
    w.pointer(PointerEvent::Type::Up, {540, 1200 - dpi / 2});
    w.frames(1);
    EXPECT_FLOAT_EQ(w.graph().getFloat("vel"), 25);
    ASSERT_TRUE(w.until([&] { return w.flying(); }, 30));
    // The flick undoes the bend: bone 3 is back at no rotation and the root at its straight -180.
    EXPECT_NEAR(angleBetween(w.ball->bones[3]->localRotation(), Quat::identity()), 0, 1e-3f);
    EXPECT_NEAR(angleBetween(w.ball->bones[0]->localRotation(), Quat::euler(-180, 0, 0)), 0, 1e-3f);
}

TEST(BallControls, DragDepthDecidesTheBendAndTheLaunch) {
    struct Case {
        const char* what;
        float inchesDown; // negative: upward
        float angle;
        // Empty when the drag must not launch the ball.
        std::optional<float> launch;
    };
    // The bend is -60 degrees per inch, held between 0 and -60: 0.25 gives -15, 1 gives -60 and 2
    // stays there. An upward drag would come out positive and is held at 0. The launch speed stops
    // growing at one inch as well.
    const Case cases[] = {
        {"upward drag keeps the stick straight", -0.5f, 0, std::nullopt},
        {"quarter inch releases nothing", 0.25f, -15, std::nullopt},
        {"half inch", 0.5f, -30, 25},
        {"full inch", 1, -60, 45},
        {"two inches bend no further", 2, -60, 45},
    };
    for (const Case& c : cases) {
        BallWorld w;
        w.column(60);
        w.spawnBall();
        w.frames(5);
        const float y0 = w.ballPos().y;
        const Vec2 from{540, 1200}, to{540, 1200 - c.inchesDown * w.engine.input().screen().dpi};
        w.pointer(PointerEvent::Type::Down, from);
        w.frames(2);
        w.pointer(PointerEvent::Type::Move, to);
        w.frames(2);
        EXPECT_FLOAT_EQ(w.graph().getBehaviour<ExtendedBehaviour>()->targetAngle, c.angle) << c.what;
        w.pointer(PointerEvent::Type::Up, to);
        w.frames(1);
        if (!c.launch) {
            w.frames(30);
            // Half a second without a launch, so a late one would be noticed too.
            EXPECT_TRUE(w.stuck()) << c.what;
            EXPECT_NEAR(w.ballPos().y, y0, 1e-4f) << c.what;
            continue;
        }
        EXPECT_FLOAT_EQ(w.graph().getFloat("vel"), *c.launch) << c.what;
        ASSERT_TRUE(w.until([&] { return w.flying(); }, 60)) << c.what;
        float peak = 0;
        w.until([&] {
            peak = std::max(peak, w.ballPos().y);
            return w.graph().getFloat("vel") < -1;
        });
        EXPECT_NEAR(peak - y0, jumpApex(*c.launch), 0.8f) << c.what;
    }
}

TEST(BallTiming, SpeedAtTheTapGradesItAndDrivesTheCombo) {
    // Level 0 (B = 10), a combo of 4 going in, the stick landing on a plain block.
    struct Case {
        float speed;
        int accuracy;
        int combo;
        int timingPoints; // 0: none scored
    };
    // Only the size of the speed counts, not its sign. Below 6 the grade is 2: the combo goes from
    // 4 to 5 and pays 5 x 10. From 6 up to just under 16 it is 1: the combo is lost and half the
    // base, 5, is paid. From 16 on it is 0 and pays nothing. The values sit on both sides of each
    // limit.
    const Case cases[] = {
        {0, 2, 5, 50}, {5.9f, 2, 5, 50}, {-5.9f, 2, 5, 50}, {6.0f, 1, 0, 5},
        {-6.0f, 1, 0, 5}, {15.9f, 1, 0, 5}, {16.0f, 0, 0, 0}, {-16.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        BallWorld w;
        w.column(60);
        w.spawnBall();
        w.frames(5);
        w.dragRelease(1);
        // Any moment in free flight will do, as the speed is overwritten below.
        ASSERT_TRUE(w.until([&] { return w.flying() && w.graph().getFloat("vel") < 20; }, 120));
        GameData::data.combo = 4;
        w.points.clear();
        w.words.clear();
        // One more step of gravity, then the tap reads the speed that step left.
        w.graph().getBehaviour<JumpBehaviour>()->speed.y = c.speed + 30.0f / 60;
        w.frames(1);
        w.tap();
        ASSERT_TRUE(w.until([&] { return w.stuck(); }, 10)) << c.speed;
        // Confirms that the tap saw the intended speed before the grade is judged; otherwise a
        // case near a limit could test the wrong band.
        ASSERT_NEAR(w.graph().getBehaviour<ExtendedBehaviour>()->enterSpeed, c.speed, 1e-5f);
        EXPECT_EQ(w.graph().getInteger("accuracy"), c.accuracy) << c.speed;
        EXPECT_EQ(GameData::data.combo, c.combo) << c.speed;
        // Sums the timing entries only, so points for the surface could not blur the result.
        int timing = 0;
        for (const ScoreFeedback& f : w.points)
            if (f.timing) timing += f.points;
        EXPECT_EQ(timing, c.timingPoints) << c.speed;
        // The list may be empty after a fast tap, so that is tested before back() is read.
        bool worded = !w.words.empty() && w.words.back().timing && w.words.back().accuracy == c.accuracy;
        EXPECT_EQ(worded, c.accuracy >= 1) << c.speed << ": a fast tap shows no timing word";
    }
}

TEST_F(BallFlow, BullsEyeFlaresAndTheLaunchStretchesTheBody) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    launchToApex(1);
    w.plate(w.ballPos().y, 3, "perfect");
    w.tap();
    ASSERT_TRUE(w.until([&] { return w.stuck(); }, 10));
    w.frames(1);
    Transform* glow = w.ball->sphere->transform().find(kFlashName);
    // The glow is found by name among the body's children; without it the lines below would go
    // through a null pointer.
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->gameObject().activeSelf()) << "the bull's-eye lights the glow";
    w.frames(30);
    EXPECT_FALSE(glow->gameObject().activeSelf()) << "and it has died down";

    w.dragRelease(1);
    float longest = 1;
    // The frame of the greatest stretch is not fixed, so the largest scale over 20 frames is kept.
    // It starts from 1, the scale at rest.
    for (int i = 0; i < 20; ++i) {
        w.frames(1);
        longest = std::max(longest, w.ball->sphere->transform().localScale().y);
    }
    EXPECT_GT(longest, 1.1f) << "the launch stretches the body";
    w.frames(40);
    EXPECT_TRUE(nearlyEqual(w.ball->sphere->transform().localScale(), Vec3::one())) << "and it settles round";
}

TEST(BallTrail, LandingPicksTheTrailColour) {
    struct Case {
        const char* tag;
        Color start, end;
    };
    // A bull's-eye turns the trail to a clear gold: the flame of the perfect jump shows instead.
    const Case cases[] = {
        {"perfect", {1, 0.98f, 0, 0}, {1, 0.98f, 0, 0}},
        {"good", {1, 1, 1, 0.6f}, {1, 1, 1, 0}},
        {"metal", {1, 1, 1, 0.6f}, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        BallWorld w;
        w.column(60);
        w.spawnBall();
        w.frames(5);
        // Red matches none of the cases, so a landing that left the trail alone would fail.
        w.ball->setTrailColors(Color::hex(0xff0000), Color::hex(0xff0000)); // anything stale
        w.dragRelease(1);
        ASSERT_TRUE(w.until([&] { return w.flying() && w.graph().getFloat("vel") < 3; }, 300));
        w.plate(w.ballPos().y, 3, c.tag);
        w.tap();
        w.frames(3);
        // Metal does not hold the ball, yet striking it sets the same white trail as a good
        // landing.
        EXPECT_TRUE(w.ball->trail->startColor == c.start) << c.tag;
        EXPECT_TRUE(w.ball->trail->endColor == c.end) << c.tag;
    }
}

TEST_F(BallFlow, TheTapShootsTheStickInTheFrameItArrives) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    launchToApex(1);
    // The beak's z scale stands for how far the stick is out: 1 in full, 0.35 when drawn in for
    // flight.
    auto reach = [&] { return w.ball->beak->transform().localScale().z; };
    const float drawnIn = reach();
    w.tap(); // the press and exactly one frame
    EXPECT_TRUE(w.graph().getCurrentStateInfo(0).isName("extended"));
    auto* stick = w.graph().getBehaviour<ExtendedBehaviour>();
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->hit) << "the ray went out in this frame";
    EXPECT_FALSE(stick->bad);
    EXPECT_TRUE(w.stuck()) << "and the landing was resolved in it";
    EXPECT_GT(reach(), drawnIn) << "the stick is on its way out";

    // Out of reach: the miss is known in the tap's frame too.
    w.frames(10);
    launchToApex(1);
    for (auto& b : w.boxes) b->setActive(false);
    w.tap();
    EXPECT_TRUE(w.graph().getCurrentStateInfo(0).isName("extended"));
    EXPECT_TRUE(stick->bad);
    // The pointer still refers to the behaviour read after the first landing, when hit was true.
    // Finding it false shows that the flag does not carry over from one tap to the next.
    EXPECT_FALSE(stick->hit);
}

TEST_F(BallFlow, StickIsDrawnInInFlightAndShootsOutOnTheTap) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    auto reach = [&] { return w.ball->beak->transform().localScale().z; };
    EXPECT_FLOAT_EQ(reach(), 1) << "in the block at the start";
    w.dragRelease(1);
    // Gives the stick time to draw in completely while the ball is still in the air.
    w.frames(30);
    ASSERT_TRUE(w.flying());
    EXPECT_NEAR(reach(), 0.35f, 1e-4f) << "drawn in while flying";
    EXPECT_TRUE(nearlyEqual(w.ball->sphere->transform().position(), w.ballPos(), 1e-3f)) << "the body stays on the stick";
    w.tap();
    // The landing is resolved at once, but the drawing lags behind: the scale is below 1 after the
    // tap's frame and reaches it within three more.
    EXPECT_LT(reach(), 1) << "it runs out over a few frames";
    w.frames(3);
    EXPECT_TRUE(w.stuck());
    EXPECT_FLOAT_EQ(reach(), 1);
}
