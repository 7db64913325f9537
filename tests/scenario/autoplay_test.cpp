#include <gtest/gtest.h>

#include <functional>

#include "ball_world.h"
#include "game/ball/autoplay.h"
#include "game/ball/play_stats.h"
#include "game/ball/pointer_recording.h"

using namespace bb;
using namespace bb::test;

namespace {

/// A tower with a bull's-eye every 9 units, metal plates between them and the goal at 160.
void buildTower(BallWorld& w) {
    w.column(200);
    for (float y = 12; y < 190; y += 9) {
        w.plate(y, 1, "perfect");
        w.plate(y - 1, 1, "great");
        w.plate(y + 1, 1, "great");
        w.plate(y - 3.5f, 3, "metal");
    }
    GameObject& goal = w.engine.scene().createObject("goal");
    goal.transform().setPosition({0, 160, 0});
    w.stage->level.goal = &goal;
    w.stage->finalPoke = [](const StickHit&) { return 3; };
}

struct PlayRun {
    PlayReport report;
    std::vector<ScriptedPointer> events;
    int completions = 0;
};

PlayRun play(bool bot, const std::vector<ScriptedPointer>* replay, int frames,
             const std::function<void(BallWorld&)>& build = buildTower) {
    BallWorld w;
    build(w);
    w.spawnBall();
    PlayStats stats;
    PointerRecorder recorder;
    recorder.attach(w.engine.input());
    if (replay) w.engine.input().setScript(*replay);
    AutoplayBot player(w.engine);
    stats.begin(w.engine);
    for (int i = 0; i < frames && w.completions == 0; ++i) {
        if (bot) player.beforeFrame();
        w.frames(1);
        stats.afterFrame(w.engine);
    }
    return {stats.report(), recorder.events(), w.completions};
}

} // namespace

TEST(Autoplay, ClimbsPastTheGoalOnSafeSurfacesAndFinishes) {
    PlayRun r = play(true, nullptr, 60 * 120);
    EXPECT_TRUE(r.report.passedGoal);
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(r.report.deaths, 0);
    EXPECT_EQ(r.report.landings.count("metal"), 0u) << toJson(r.report);
    EXPECT_GE(r.report.landings["perfect"], 3) << toJson(r.report);
    EXPECT_GE(r.report.accuracy[3], 2) << "well-timed taps on bull's-eyes";
    EXPECT_GE(r.report.maxHeight, 160);
    EXPECT_GT(r.report.score, 0);
}

TEST(Autoplay, ReplayOfARecordedRunRepeatsIt) {
    PlayRun first = play(true, nullptr, 60 * 40);
    std::string error;
    auto parsed = parsePointerRecording(formatPointerRecording(first.events), error);
    ASSERT_TRUE(parsed) << error;
    PlayRun again = play(false, &*parsed, first.report.frames);
    EXPECT_EQ(toJson(again.report), toJson(first.report));
}

TEST(Autoplay, ALoopOnTheSameBlocksShowsAsAClimbStallThoughTheBallKeepsLanding) {
    // A column with nothing above its top and no goal: the bot climbs it, then jumps blind and
    // lands on the column again and again. (Its blocks are not the level's, so none crumbles.)
    const int frames = 60 * 60;
    PlayRun r = play(true, nullptr, frames, [](BallWorld& w) { w.addBox({{0, 15, 6}, {5, 30, 5}}); });
    EXPECT_EQ(r.report.deaths, 0) << toJson(r.report);
    EXPECT_GT(r.report.maxHeight, 30);
    EXPECT_LT(r.report.longestStall, 60 * 10) << "a landing every few seconds";
    EXPECT_GT(r.report.longestClimbStall, frames / 2) << "but never higher than before";
    // Climbing a tower rises all the way: no long climb stall.
    PlayRun climb = play(true, nullptr, 60 * 120);
    EXPECT_LT(climb.report.longestClimbStall, 60 * 5) << toJson(climb.report);
}
