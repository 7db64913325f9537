// The level verifier runs the game itself, a process a level: a spread of levels, one of each
// kind of moment (plain blocks, metal, the bonus level, a chest, wheels, drop towers, rings and
// glass, a path tower, the long path layout, boss movers on a falling level, a ceiling over
// movers that the ball must ride round, the underwater wheels, rocking wheels between columns),
// must all be finished by the bot; so must every designed level of every shipped level pack, in
// the pack's cohort.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/child_processes.h"
#include "game/levels/level_packs.h"
#include "temp_folder.h"
#include "web_skips.h"

using namespace bb;

namespace {

struct Verified {
    int status = -2;
    std::string table;
    nlohmann::json report;
};

/// Runs the verifier with `args` after the tool's name, and reads its table and report.
Verified verify(std::vector<std::string> args) {
    test::TempFolder folder;
    args.insert(args.begin(), {"tool", "verify-levels"});
    args.insert(args.end(), {"--report", folder.file("r.json")});
    Verified v;
    runChildJobs({{args, folder.file("out.txt")}}, 1, [&](size_t, int s, double) { v.status = s; }, BEAKBALL_EXECUTABLE);
    v.table = test::readBytes(folder.file("out.txt"));
    v.report = nlohmann::json::parse(test::readBytes(folder.file("r.json")), nullptr, false);
    return v;
}

/// Every one of `total` levels was finished.
void expectAllFinished(const Verified& v, int total) {
    EXPECT_EQ(v.status, 0) << v.table;
    ASSERT_TRUE(v.report.is_object()) << v.table;
    EXPECT_EQ(v.report["total"], total);
    for (const auto& level : v.report["levels"]) EXPECT_TRUE(level["finished"].get<bool>()) << level.dump();
}

/// Four levels at once, every one of `total` finished.
void expectAllFinished(std::vector<std::string> args, int total) {
    args.insert(args.end(), {"--jobs", "4"});
    expectAllFinished(verify(std::move(args)), total);
}

std::vector<std::string> shippedPacks() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(LevelPacks::shippedFolder()))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The verifier's levels are child processes, which the web build cannot start.
class VerifyLevels : public ::testing::Test {
  protected:
    void SetUp() override { SKIP_ON_WEB("child processes"); }
};

class ShippedPack : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { SKIP_ON_WEB("child processes"); }
};

} // namespace

TEST_F(VerifyLevels, TheBotFinishesOneLevelOfEachKind) {
    expectAllFinished({"0,3,4,9,15,16,25,30,38,50,119,129,149"}, 13);
}

// The key, lock and gate layouts are played only by the cohorts with more designed levels: in 46
// a mover carries the ball to the key and a wheel back under the lock.
TEST_F(VerifyLevels, TheBotFetchesTheKeyAndOpensTheGate) { expectAllFinished({"45", "46", "--cohort", "NewLevels"}, 2); }

// Crate stacks come down the same way whenever the ball gets there: each try starts the game
// clock elsewhere (the stick trembles with it), and each must finish. Levels 81 and 121 build
// layouts 32 and 35 with other crate turns.
TEST_F(VerifyLevels, DropTowersComeDownWithinReachAtAnyClock) { expectAllFinished({"28,35,81,121", "--tries", "3"}, 12); }

TEST_F(VerifyLevels, ABadCommandLineIsRefused) {
    test::TempFolder folder;
    for (std::vector<std::string> args : {std::vector<std::string>{"5"}, {"9", "3"}, {"1,x"}, {"--jobs", "0"}, {"--frames"}, {"--tries", "0"}}) {
        args.insert(args.begin(), {"tool", "verify-levels"});
        int status = -2;
        runChildJobs({{args, folder.file("out.txt")}}, 1, [&](size_t, int s, double) { status = s; }, BEAKBALL_EXECUTABLE);
        EXPECT_EQ(status, 2) << args[2];
        EXPECT_NE(test::readBytes(folder.file("out.txt")).find("usage: beakball tool verify-levels"), std::string::npos);
    }
}

// Without levels, a LevelG cohort's run covers every designed level of its pack, the bonus
// levels among them played in the bonus scene as a player meets them. A level gets 150 s.
TEST_P(ShippedPack, TheBotFinishesEveryDesignedLevel) {
    LevelPacks packs(LevelPacks::shippedFolder());
    const LevelPack* pack = packs.find(GetParam());
    ASSERT_TRUE(pack);
    Verified v = verify({"--cohort", GetParam(), "--jobs", "2", "--frames", "9000"});
    expectAllFinished(v, int(pack->levels.size()));
    for (const auto& level : v.report["levels"])
        EXPECT_EQ(level["layout"], level["level"].get<int>() % 10 == 4 ? nlohmann::json() : nlohmann::json("pack"));
}

// Slow: the random towers above the designed levels. Run with --gtest_also_run_disabled_tests.
TEST_P(ShippedPack, DISABLED_TheBotFinishesTheRandomTowersUpToLevel40) {
    expectAllFinished({"20", "40", "--cohort", GetParam(), "--frames", "14400"}, 21);
}

INSTANTIATE_TEST_SUITE_P(LevelPacks, ShippedPack, ::testing::ValuesIn(shippedPacks()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });
