// The level verifier runs the game itself, a process a level: a spread of levels, one of each
// kind of moment (plain blocks, metal, the bonus level, a chest, wheels, drop towers, rings and
// glass, a path tower, the long path layout, boss movers on a falling level, a ceiling over
// movers that the ball must ride round), must all be finished by the bot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/child_processes.h"
#include "temp_folder.h"

using namespace bb;

TEST(VerifyLevels, TheBotFinishesOneLevelOfEachKind) {
    test::TempFolder folder;
    const std::string levels = "0,3,4,9,15,16,25,30,50,129,149";
    ChildJob verify{{"tool", "verify-levels", levels, "--jobs", "4", "--report", folder.file("r.json")},
                    folder.file("out.txt")};
    int status = -2;
    runChildJobs({verify}, 1, [&](size_t, int s, double) { status = s; }, BEAKBALL_EXECUTABLE);
    std::string table = test::readBytes(folder.file("out.txt"));
    EXPECT_EQ(status, 0) << table;
    nlohmann::json report = nlohmann::json::parse(test::readBytes(folder.file("r.json")), nullptr, false);
    ASSERT_TRUE(report.is_object()) << table;
    EXPECT_EQ(report["total"], 11);
    for (const auto& level : report["levels"]) EXPECT_TRUE(level["finished"].get<bool>()) << level.dump();
}

TEST(VerifyLevels, ABadCommandLineIsRefused) {
    test::TempFolder folder;
    for (std::vector<std::string> args : {std::vector<std::string>{"5"}, {"9", "3"}, {"1,x"}, {"--jobs", "0"}, {"--frames"}}) {
        args.insert(args.begin(), {"tool", "verify-levels"});
        int status = -2;
        runChildJobs({{args, folder.file("out.txt")}}, 1, [&](size_t, int s, double) { status = s; }, BEAKBALL_EXECUTABLE);
        EXPECT_EQ(status, 2) << args[2];
        EXPECT_NE(test::readBytes(folder.file("out.txt")).find("usage: beakball tool verify-levels"), std::string::npos);
    }
}
