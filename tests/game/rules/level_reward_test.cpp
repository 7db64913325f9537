/*
 * Checks how a level picks a reward tier and what one coin of that tier is worth. LevelReward
 * objects share one worth table, so the fixture clears it on both sides of a test, and the last
 * test relies on that sharing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/rules/level_reward.h"

using namespace bb;

namespace {

// Each test is a new run of the application: the worth table is built afresh.
class LevelRewardTest : public ::testing::Test {
protected:
    void SetUp() override { LevelReward::resetForNewRun(); }
    void TearDown() override { LevelReward::resetForNewRun(); }
};

} // namespace

// The boundaries fall where 1.2^level first reaches 25^tier: 1.2^17 is about 22.2 and stays in
// tier 0, 1.2^18 is about 26.6 and enters tier 1. Level -5 is held at tier 0.
TEST_F(LevelRewardTest, TierRisesAboutEveryEighteenLevels) {
    struct Case { int level, tier; };
    LevelReward reward;
    for (Case c : {Case{0, 0}, Case{17, 0}, Case{18, 1}, Case{35, 1}, Case{36, 2}, Case{52, 2}, Case{53, 3},
                   Case{70, 3}, Case{71, 4}, Case{88, 4}, Case{89, 5}, Case{105, 5}, Case{106, 6}, Case{123, 6},
                   Case{124, 7}, Case{1000, 7}, Case{INT_MAX, 7}, Case{-5, 0}})
        EXPECT_EQ(reward.FetchRewardIndex(c.level), c.tier) << c.level;
}

TEST_F(LevelRewardTest, OneCoinIsWorthTwentyFiveToTheTier) {
    LevelReward reward;
    const auto& amounts = reward.GetRewardAmounts();
    ASSERT_EQ(amounts.size(), size_t(LevelReward::kTierCount));
    EXPECT_GE(LevelReward::kTierCount, 8);
    struct Case { int level; const char* worth; };
    for (Case c : {Case{17, "1"}, Case{18, "25"}, Case{36, "625"}, Case{53, "15625"}, Case{124, "6103515625"}})
        EXPECT_EQ(amounts[size_t(reward.FetchRewardIndex(c.level))], mpz_class(c.worth)) << c.level;
}

TEST_F(LevelRewardTest, FewerTiersCapTheTier) {
    LevelReward reward(3);
    for (int level : {36, 53, 124, 5000}) EXPECT_EQ(reward.FetchRewardIndex(level), 2) << level;
    EXPECT_EQ(reward.FetchRewardIndex(35), 1);
}

TEST_F(LevelRewardTest, TheWorthTableOfTheFirstUserIsKeptForTheRun) {
    LevelReward first(3);
    // Called for its effect: it builds the shared table with three entries, which later then finds
    // although it was made for eight.
    first.GetRewardAmounts();
    LevelReward later(8);
    EXPECT_EQ(later.GetRewardAmounts().size(), 3u);
    EXPECT_EQ(later.FetchRewardIndex(124), 2);
    // An explicit rebuild replaces the shared table, now with the eight tiers of later.
    later.GenerateRewardAmounts();
    EXPECT_EQ(later.FetchRewardIndex(124), 7);
}
