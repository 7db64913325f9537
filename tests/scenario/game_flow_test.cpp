// The level lifecycle through the real scenes: loader, "main", "Bonus_New", "LV10".
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>

#include "game/ball/ball_stage.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game/services/quorbit.h"
#include "engine/ui/text.h"
#include "game/ui/game_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// Most tests here run in one order: write a record with saveLevel, load a scene at once, then step
// frames so that the scene start reads the record back and picks where to go. Expectations on
// GameData::data hold only after those frames.
struct GameFlow : ::testing::Test, test::GameInFolder {
    // Replaces the whole saved record with a fresh one, so counters such as the attempt restart
    // with it. The live GameData::data is not assigned here; a scene must be loaded afterwards for
    // the level to take effect.
    void saveLevel(int level, bool inHomeTower = false) {
        GameData d = GameData::fresh();
        d.level = level;
        d.inHomeTower = inHomeTower;
        save().save(d);
    }
    std::string scene() { return engine.scenes().activeName(); }
    // Looks the static up on each call because a reload destroys the old behaviour; a reference
    // kept across one would dangle.
    GameBehaviour& gb() { return *GameBehaviour::gb; }
};

} // namespace

TEST_F(GameFlow, LaunchOpensMainAndASavedBonusLevelRedirects) {
    saveLevel(14);
    engine.scenes().loadSceneNow(kLoaderScene);
    frames(1);
    EXPECT_EQ(scene(), "main") << "the loader runs before the record is read";
    frames(1);
    EXPECT_EQ(scene(), "Bonus_New");
}

TEST_F(GameFlow, SceneChoiceFollowsTheLevelNumber) {
    struct Case {
        int level;
        bool inHomeTower;
        const char* scene;
    };
    // Levels 4, 14 and 24 go to the bonus scene, and 14 shows that this wins over the home tower
    // flag. Level 9 needs the flag to reach "LV10"; without it the level plays in "main".
    for (Case c : {Case{4, false, "Bonus_New"}, Case{24, false, "Bonus_New"}, Case{9, true, "LV10"},
                   Case{9, false, "main"}, Case{14, true, "Bonus_New"}, Case{109, false, "main"}}) {
        saveLevel(c.level, c.inHomeTower);
        engine.scenes().loadSceneNow("main");
        frames(2);
        EXPECT_EQ(scene(), c.scene) << "level " << c.level;
    }
}

TEST_F(GameFlow, NextAdvancesSavesAndReloadsAfterTheInterstitial) {
    saveLevel(2);
    engine.scenes().loadSceneNow("main");
    frames(1);
    gb().next();
    // Read back before another frame runs, so the write has to happen inside next() itself.
    EXPECT_EQ(save().read().data.level, 3) << "saved at once";
    EXPECT_EQ(scene(), "main");
    frames(2);
    EXPECT_EQ(GameData::data.level, 3) << "the new scene re-read the record";
    EXPECT_EQ(GameData::data.attempt, 2) << "one per scene start, the first one saved by next";
    gb().next(); // level 3 completed: the bonus level comes after the interstitial
    frames(2);
    EXPECT_EQ(scene(), "Bonus_New");
    gb().next(); // a completed bonus level goes to "main" without an interstitial
    // One frame is enough here, where the earlier calls to next() are given two because an
    // interstitial comes first.
    frames(1);
    EXPECT_EQ(scene(), "main");
    EXPECT_EQ(GameData::data.level, 5);
}

// The largest counters a save can hold start a level at once and never wrap to negative ones.
TEST_F(GameFlow, TheLargestLevelAndAttemptHoldAtTheirLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameData d = GameData::fresh();
    d.attempt = kMax;
    openAt(kMax, d);
    frames(1);
    EXPECT_EQ(scene(), "main");
    // A scene start normally adds one to the attempt; at the maximum it must stay put instead of
    // overflowing.
    EXPECT_EQ(GameData::data.attempt, kMax);
    ASSERT_TRUE(GameView::instance && GameView::instance->prevLevelTxt);
    // The label shows the level plus one, 2147483647 + 1, which no longer fits an int, so the sum
    // must be made in a wider type.
    EXPECT_EQ(GameView::instance->prevLevelTxt->text, "2147483648");
    gb().next();
    EXPECT_EQ(save().read().data.level, kMax) << "the last level repeats";
}

TEST_F(GameFlow, RetryResetsTheScoreAndReloads) {
    saveLevel(1);
    engine.scenes().loadSceneNow("main");
    frames(1);
    GameData::data.score = 120;
    // A Ref tests false once its object is destroyed, which is how the reload is proved below; a
    // raw pointer could not tell.
    Ref<GameBehaviour> before = GameBehaviour::gb;
    gb().retry();
    frames(2);
    EXPECT_FALSE(before) << "a retry is a full reload";
    EXPECT_EQ(GameData::data.score, 0);
    EXPECT_EQ(GameData::data.level, 1);
}

TEST_F(GameFlow, FirstFrameSetsUpTheLevel) {
    saveLevel(7);
    engine.scenes().loadSceneNow("main");
    frames(1);
    EXPECT_TRUE(gb().theBall) << "the ball is made";
    EXPECT_GT(gb().goalY, 0) << "the level is built";
    EXPECT_TRUE(GameData::data.overrideTheme) << "the palette's theme is stored when none was";
    EXPECT_EQ(gb().loadedWorld(), worldIndex(7));
}

// The cases fit (level + 1) / 10, wrapping after eleven worlds: 18 gives 19 / 10 = 1, 108 gives
// 10, and 109 gives 11, which returns to world 0.
TEST(LevelRules, WorldsChangeEveryTenLevelsOneLevelEarly) {
    struct Case {
        int level, world;
    };
    for (Case c : {Case{0, 0}, Case{8, 0}, Case{9, 1}, Case{18, 1}, Case{19, 2}, Case{108, 10}, Case{109, 0}})
        EXPECT_EQ(worldIndex(c.level), c.world) << "level " << c.level;
    EXPECT_STREQ(worldName(3), "WaterWorld");
    EXPECT_TRUE(blackScoreTexts(17));
    EXPECT_FALSE(blackScoreTexts(16));
}

TEST(LevelRules, SkyBottomIsAPalerSky) {
    SkyColors dark = skyColors({0.2f, 0.1f, 0.3f});
    // Each checked channel of the dark colour gains 0.5: red 0.2 becomes 0.7 and blue 0.3 becomes
    // 0.8. The bright colour below loses 0.55 of saturation instead and keeps its value.
    EXPECT_FLOAT_EQ(dark.bottom.r, 0.7f);
    EXPECT_FLOAT_EQ(dark.bottom.b, 0.8f);
    SkyColors bright = skyColors({0.2f, 0.6f, 1.0f});
    Hsv top = rgbToHsv(bright.top), bottom = rgbToHsv(bright.bottom);
    EXPECT_NEAR(bottom.s, top.s - 0.55f, 1e-4f);
    EXPECT_NEAR(bottom.v, top.v, 1e-4f);
}

TEST_F(GameFlow, ComingBackFromTheBackgroundReportsAStartAgain) {
    std::string analytics = (folder.path / "analytics.log").string();
    Quorbit::configure({std::nullopt, VideoMode::Complete, analytics});
    saveLevel(7);
    engine.scenes().loadSceneNow("main");
    frames(2);
    // Rereads the log from the top on every call, so it returns a running total. The match is on
    // exact text: the level must directly follow the event name.
    auto starts = [&] {
        std::ifstream in(analytics);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(R"("event":"level_started","level":"7")") != std::string::npos;
        return n;
    };
    // The scene load may already have logged a start, so the checks compare against this count,
    // not against zero.
    int before = starts();
    engine.applicationPause(true);
    EXPECT_EQ(starts(), before) << "going to the background reports nothing";
    engine.applicationPause(false);
    EXPECT_EQ(starts(), before + 1);
}

TEST_F(GameFlow, GameplaySceneGivesTheBallItsSoundsAndBursts) {
    saveLevel(0);
    engine.scenes().loadSceneNow("main");
    frames(1);
    // The stage is fetched from the active scene, so this has to come after the load.
    BallStage& stage = engine.scene().system<BallStage>();
    EXPECT_TRUE(stage.sound) << "the hits, boings and wooshes are heard";
    EXPECT_TRUE(stage.effect) << "the hits throw their particles";
    EXPECT_TRUE(stage.hole);
}
