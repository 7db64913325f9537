// The bot plays the levels of every shipped level pack through the real game, in the pack's
// cohort: every designed level must be finished, chest levels through their chest and the home
// tower's prompt.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "game/ball/autoplay.h"
#include "game/ball/play_stats.h"
#include "game/levels/level_packs.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct LevelRun {
    bool finished = false; ///< the next level started
    int frames = 0;
    int deaths = 0;
};

LevelRun playLevel(const std::string& cohort, int level, int budget) {
    test::GameInFolder g;
    Quorbit::configure({cohort, VideoMode::Complete, ""});
    g.openAt(level);
    AutoplayBot bot(g.engine);
    PlayStats stats;
    stats.begin(g.engine);
    LevelRun run;
    for (run.frames = 1; run.frames <= budget; ++run.frames) {
        bot.beforeFrame();
        g.engine.frame(1.0f / 60);
        stats.afterFrame(g.engine);
        if (GameData::data.level > level) {
            run.finished = true;
            break;
        }
    }
    run.deaths = stats.report().deaths;
    return run;
}

std::vector<std::string> shippedPacks() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(LevelPacks::shippedFolder()))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Bonus levels (ending in 4) are played in the bonus scene, not on a tower.
void playLevels(const std::string& pack, int from, int to, int budget) {
    for (int level = from; level <= to; ++level) {
        if (level % 10 == 4) continue;
        LevelRun r = playLevel(pack, level, budget);
        std::printf("%s level %d: %s in %d frames, %d deaths\n", pack.c_str(), level,
                    r.finished ? "finished" : "NOT FINISHED", r.frames,
                    r.deaths);
        EXPECT_TRUE(r.finished) << pack << " level " << level;
    }
}

class ShippedPack : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(ShippedPack, TheBotFinishesEveryDesignedLevel) { playLevels(GetParam(), 0, 19, 60 * 150); }

// Slow: the random towers above the designed levels. Run with --gtest_also_run_disabled_tests.
TEST_P(ShippedPack, DISABLED_TheBotFinishesTheRandomTowersUpToLevel40) { playLevels(GetParam(), 20, 40, 60 * 240); }

INSTANTIATE_TEST_SUITE_P(LevelPacks, ShippedPack, ::testing::ValuesIn(shippedPacks()),
                         [](const auto& info) { return info.param; });
