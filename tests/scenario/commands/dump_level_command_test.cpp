/*
 * Runs the level dump command in-process and checks its printed lines and exit status. The helper
 * splits the output into lines, and the tests count text fragments in them or look at the last
 * line, which holds the summary. Counting fragments keeps the tests independent of the order of
 * the objects.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/commands/dump_level_command.h"

using namespace bb;

namespace {

struct Dump {
    int status;
    std::vector<std::string> lines;
    std::string err;
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    size_t count(const std::string& fragment) const {
        size_t n = 0;
        for (auto& l : lines) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

Dump dump(std::vector<std::string> args) {
    std::ostringstream out, err;
    // Members in a braced list are initialised from left to right, so the command has finished
    // before its error text is read.
    Dump d{runDumpLevelCommand(args, out, err), {}, err.str()};
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) d.lines.push_back(line);
    return d;
}

} // namespace

TEST(DumpLevelCommand, PrintsPlacedObjectsThenTheSummary) {
    Dump d = dump({"7"});
    ASSERT_EQ(d.status, 0) << d.err;
    ASSERT_GT(d.lines.size(), 10u);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(d.lines.back().rfind("{\"summary\": {\"level\": 7, \"cohort\": null, \"layout\": 7,", 0), 0u)
        << d.lines.back();
    EXPECT_EQ(d.count("\"source\": \"movingBlock\""), 2u);
    EXPECT_EQ(d.count("\"startY\": 60, \"endY\": 70"), 1u);
    EXPECT_EQ(d.count("\"source\": \"block\"") - d.count("\"parent\": \"movingBlock\""), 3u)
        << "three stretched blocks stand on their own; the rest ride the movers";
    EXPECT_EQ(d.count("\"source\": \"goal\""), 1u);
    // Equal counts tie the coin number to the bonus blocks without fixing how many the level has.
    EXPECT_EQ(d.count("\"source\": \"bonusBlockTemplate\""), d.count("\"numCoins\""));
}

TEST(DumpLevelCommand, CohortAndTraits) {
    Dump d = dump({"30", "--cohort", "SpreadOutLevels"});
    ASSERT_EQ(d.status, 0) << d.err;
    // The cohort maps level 30 to layout 25, so the two numbers in the summary may differ.
    EXPECT_NE(d.lines.back().find("\"cohort\": \"SpreadOutLevels\", \"layout\": 25"), std::string::npos);
    Dump tower = dump({"30"});
    EXPECT_NE(tower.lines.back().find("\"straightCamera\": true"), std::string::npos);
    EXPECT_GT(tower.count("\"source\": \"towerSegment\""), 100u);
}

TEST(DumpLevelCommand, BadCommandLines) {
    // In order: no level, not a number, a negative level, two levels, and an option without its
    // value.
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"x"}, {"-3"}, {"3", "4"}, {"3", "--cohort"}}) {
        Dump d = dump(args);
        EXPECT_EQ(d.status, 2);
        EXPECT_TRUE(d.lines.empty());
        EXPECT_FALSE(d.err.empty());
    }
}

TEST(DumpLevelCommand, ALevelGCohortGetsTheTowerOfItsPack) {
    Dump d = dump({"3", "--cohort", "LevelG1"});
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_NE(d.lines.back().find("\"tower\": {\"sequences\": [0, 5, 6, 1, 7, 2, 10, 3, 1]"), std::string::npos)
        << d.lines.back();
    EXPECT_GT(d.count("\"source\": \"TargetBlock\""), 3u);
    Dump edgy = dump({"3", "--cohort", "LevelG1EdgyTower"});
    EXPECT_EQ(edgy.lines.size(), d.lines.size()) << "the same level, in the other templates";
    Dump none = dump({"3", "--cohort", "LevelGNoSuchPack"});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.lines.back().find("\"layout\": 3"), std::string::npos) << "the standard level instead";
}
