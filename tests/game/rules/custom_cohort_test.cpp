/*
 * Checks how a cohort name, which may be absent, switches game variants on. The predicates and
 * CheckCohort answer for one variant at a time, the bonus ratio is a number with 0 for none, and
 * levelPackName turns a LevelG name into a level pack name or nothing. The main table puts the
 * same set of questions to each cohort, so a name that switches on too much fails as well.
 */
#include <gtest/gtest.h>

#include "game/rules/custom_cohort.h"
#include "log_capture.h"

using namespace bb;

// LevelG matches with more text behind it, so LevelG1EdgyTower counts both as LevelG and as edgy
// tower. AdditionSkins02 with a trailing space and InfiniteLastPokeX match nothing.
TEST(CustomCohort, EveryTestIsExactAndCaseSensitive) {
    struct Case {
        Cohort cohort;
        bool levelG, edgy, newLevels, spreadOut, bonusFromPoke, skins02, rotateLog, infinite;
        int ratio;
    };
    const Case cases[] = {
        {std::nullopt, false, false, false, false, false, false, false, false, 0},
        {"", false, false, false, false, false, false, false, false, 0},
        {"Standard", false, false, false, false, false, false, false, false, 0},
        {"LevelG", true, false, false, false, false, false, false, false, 0},
        {"LevelGTest1", true, false, false, false, false, false, false, false, 0},
        {"LevelG1EdgyTower", true, true, false, false, false, false, false, false, 0},
        {"levelG1", false, false, false, false, false, false, false, false, 0},
        {"LEVELG", false, false, false, false, false, false, false, false, 0},
        {"NewLevels", false, false, true, false, false, false, false, false, 0},
        {"newlevels", false, false, false, false, false, false, false, false, 0},
        {"SpreadOutLevels", false, false, false, true, false, false, false, false, 0},
        {"BonusLevelFromPoke", false, false, false, false, true, false, false, false, 0},
        {"AdditionSkins02", false, false, false, false, false, true, false, false, 0},
        {"AdditionSkins02 ", false, false, false, false, false, false, false, false, 0},
        {"RotateTreeLog", false, false, false, false, false, false, true, false, 0},
        {"InfiniteLastPoke", false, false, false, false, false, false, false, true, 0},
        {"InfiniteLastPokeX", false, false, false, false, false, false, false, false, 0},
        {"LevelCompleteBonusCoinsX2", false, false, false, false, false, false, false, false, 2},
        {"LevelCompleteBonusCoinsX3", false, false, false, false, false, false, false, false, 3},
        {"LevelCompleteBonusCoinsX4", false, false, false, false, false, false, false, false, 4},
        {"LevelCompleteBonusCoinsX5", false, false, false, false, false, false, false, false, 0},
        {"levelcompletebonuscoinsx2", false, false, false, false, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // The checks below do not print the cohort, so the trace adds it to their failures; the
        // quotes make a trailing space visible.
        SCOPED_TRACE(c.cohort ? "\"" + *c.cohort + "\"" : "no cohort");
        EXPECT_EQ(isLevelGCohort(c.cohort), c.levelG);
        EXPECT_EQ(isEdgyTowerCohort(c.cohort), c.edgy);
        EXPECT_EQ(isNewLevelsCohort(c.cohort), c.newLevels);
        EXPECT_EQ(isSpreadOutLevelsCohort(c.cohort), c.spreadOut);
        EXPECT_EQ(isBonusLevelFromPokeCohort(c.cohort), c.bonusFromPoke);
        EXPECT_EQ(CustomCohort::CheckCohort(CustomCohortType::AdditionSkins02, c.cohort), c.skins02);
        EXPECT_EQ(CustomCohort::CheckCohort(CustomCohortType::RotateTreeLog, c.cohort), c.rotateLog);
        EXPECT_EQ(CustomCohort::IsInfiniteBonusBlockEnabled(c.cohort), c.infinite);
        // X2, X3 and X4 give their digit as the ratio, while X5 and the lower-case spelling give
        // 0.
        EXPECT_EQ(CustomCohort::GetLevelFinishCoinBonusRatio(c.cohort), c.ratio);
    }
}

TEST(CustomCohort, CheckCohortMatchesEachTypeByItsOwnNameOnly) {
    // The order must follow the enum values, because the loop casts the index t to the type and
    // expects names[t].
    const char* names[] = {"AdditionSkins01", "AdditionSkins02", "AdditionSkinsLuxury",
                           "LevelCompleteBonusCoinsX2", "LevelCompleteBonusCoinsX3", "LevelCompleteBonusCoinsX4",
                           "WheelOfFortune", "RotateTreeLog", "InfiniteLastPoke"};
    for (int t = 0; t < 9; ++t) {
        EXPECT_EQ(cohortTypeName(CustomCohortType(t)), names[t]);
        // Crossing the types with the names gives 81 pairs, and a match is allowed only where both
        // indexes are equal. X2 must not accept X3, for example.
        for (int n = 0; n < 9; ++n)
            EXPECT_EQ(CustomCohort::CheckCohort(CustomCohortType(t), std::string(names[n])), t == n) << t << "/" << n;
    }
}

// The EdgyTower ending is removed, so LevelG1EdgyTower uses the pack LevelG1. The result is empty
// both for a name that is not LevelG and for one holding a slash, dot, space or line break.
TEST(CustomCohort, LevelPackNameOfACohort) {
    struct Case { Cohort cohort; std::optional<std::string> pack; };
    const Case cases[] = {
        {"LevelGTest1", "LevelGTest1"},
        {"LevelG1EdgyTower", "LevelG1"},
        {"LevelG_2", "LevelG_2"},
        {"NewLevels", std::nullopt},
        {std::nullopt, std::nullopt},
        {"LevelG/../../etc", std::nullopt},
        {"LevelG1.xml", std::nullopt},
        {"LevelG 1", std::nullopt},
        {"LevelG\n1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(levelPackName(c.cohort), c.pack) << (c.cohort ? *c.cohort : "none");
}

TEST(CustomCohort, AnUnsafeLevelGNameIsLoggedOnOneLine) {
    // The capture has to exist before the call whose output it records.
    test::LogCapture log;
    EXPECT_EQ(levelPackName(std::string("LevelG/..\nx")), std::nullopt);
    // This is an ASSERT because the next check indexes lines[0].
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);
    // The line break is logged as a question mark, so the rest of the name stays readable.
    EXPECT_TRUE(log.contains("LevelG/..?x"));
}

TEST(CustomCohort, SafeResourceNames) {
    struct Case { const char* name; bool safe; };
    // Letters, digits and underscores pass. The empty name, dots, both kinds of slash, a hyphen
    // and a non-ASCII letter are refused.
    for (Case c : {Case{"LevelG1", true}, Case{"a_b_9", true}, Case{"", false}, Case{"..", false},
                   Case{"a/b", false}, Case{"a\\b", false}, Case{"a-b", false}, Case{"é", false}})
        EXPECT_EQ(isSafeResourceName(c.name), c.safe) << c.name;
}
