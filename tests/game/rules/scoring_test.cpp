/*
 * Follows a landing from its accuracy to the points and words on screen. The level gives a base, a
 * spot tag or the timing gives a multiplier, and the product is capped at the int limit. The combo
 * count is passed in and handed back, so the caller keeps it between landings.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/rules/my_constants.h"
#include "game/rules/scoring.h"

using namespace bb;

TEST(Scoring, PointTable) {
    struct Case {
        int level;
        const char* tag;
        int points;
    };
    // The base is 10 x (level + 1), and the spot multiplies it by 10, 3 or 1: perfect on level 4
    // is 50 x 10 = 500.
    for (Case c : {Case{0, "perfect", 100}, {0, "great", 30}, {0, "good", 10}, {9, "good", 100}, {4, "perfect", 500}})
        EXPECT_EQ(getPointsValue(c.level, *spotMultiplier(c.tag)), c.points) << c.tag << " on " << c.level;
    EXPECT_FALSE(spotMultiplier("metal"));
    EXPECT_FALSE(spotMultiplier("Untagged"));
}

TEST(Scoring, MediumTapGivesHalfRoundedDown) {
    EXPECT_EQ(getPokePointsValue(0, 0.5f), 5);
    EXPECT_EQ(getPokePointsValue(1, 0.5f), 10);
    EXPECT_EQ(getPokePointsValue(2, 0.5f), 15);
}

TEST(Scoring, ComboRunOfLandings) {
    // level 4: base 50. Accuracy sequence and what each landing leaves behind.
    struct Step {
        int accuracy;
        int combo;
        int points;
        const char* word;
    };
    const Step run[] = {
        {2, 1, 50, ""}, {3, 2, 100, " x2"}, {2, 3, 150, " x3"}, {1, 0, 25, ""}, {2, 1, 50, ""}, {0, 0, 0, ""},
    };
    int combo = 0;
    for (const Step& s : run) {
        // Accuracy 2 or 3 raises the combo, and the new combo is the multiplier, so the third hit
        // in a row pays 50 x 3 = 150. Accuracy 1 resets the combo and pays half; 0 resets it and
        // yields no multiplier.
        TimingScore t = scoreTiming(combo, s.accuracy);
        combo = t.combo;
        EXPECT_EQ(combo, s.combo);
        EXPECT_EQ(t.pokeMultiplier ? getPokePointsValue(4, *t.pokeMultiplier) : 0, s.points);
        EXPECT_EQ(gradeSuffix(s.accuracy, combo), s.word);
    }
}

TEST(Scoring, GradeWords) {
    EXPECT_EQ(gradeKey(0), "good");
    EXPECT_EQ(gradeKey(1), "great");
    EXPECT_EQ(gradeKey(2), "perfect");
    EXPECT_EQ(gradeKey(3), "insane");
    // A grade above the known ones falls back to perfect.
    EXPECT_EQ(gradeKey(7), "perfect");
    EXPECT_EQ(gradeSuffix(1, 5), "") << "only the top grades show the combo";
    EXPECT_EQ(gradeSuffix(3, 1), "");
}

TEST(Scoring, ShownTexts) {
    EXPECT_EQ(gradeText(2, 3, MyConstants::kEnglish), "Perfect x3");
    EXPECT_EQ(gradeText(3, 1, MyConstants::kEnglish), "Insane");
    EXPECT_EQ(gradeText(0, 4, MyConstants::kEnglish), "Good");
    EXPECT_EQ(gradeText(1, 0, MyConstants::kEnglish), "Great");
    EXPECT_EQ(pointsText(150), "+150");
}

TEST(Scoring, CounterReachesTheScoreAtAThirdOfItsState) {
    EXPECT_EQ(countUpValue(100, 250, 0), 100);
    // 1/6 is half of the third in which the counter runs: 100 + 150 / 2 = 175.
    EXPECT_EQ(countUpValue(100, 250, 1.0f / 6), 175);
    EXPECT_EQ(countUpValue(100, 250, 1.0f / 3), 250);
    EXPECT_EQ(countUpValue(100, 250, 0.9f), 250);
    EXPECT_EQ(countUpValue(0, 2000000000, 0.5f), 2000000000) << "no overflow on a huge score";
}

// At the largest level counters the products once overflowed (UBSan) and wrapped negative.
TEST(Scoring, PointsHoldAtTheIntLimitOnTheLargestLevels) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(levelBaseValue(kMax), kMax);
    // 10 x 214748364 = 2147483640; one level more would pass 2147483647.
    EXPECT_EQ(levelBaseValue(214748363), 2147483640) << "the last level whose points still fit";
    EXPECT_EQ(getPointsValue(kMax, 10), kMax);
    EXPECT_EQ(getPointsValue(300'000'000, 3), kMax);
    EXPECT_EQ(getPokePointsValue(kMax, 3.5f), kMax);
    // INT_MAX has no float of its own and rounds up to 2147483648, so the end value must be exact
    // and not a rounded float.
    EXPECT_EQ(countUpValue(0, kMax, 1), kMax);
}
