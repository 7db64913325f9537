#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/math/mathf.h"
#include "game/rules/coin_burst.h"

using namespace bb;

namespace {

std::vector<mpz_class> tiers(int n) {
    std::vector<mpz_class> out;
    mpz_class worth = 1;
    for (int i = 0; i < n; ++i, worth *= 25)
        out.push_back(worth);
    return out;
}

// The burst of `total` as the game makes it: the tiers that fit, else the three largest.
std::vector<BurstCoin> burst(const mpz_class& total, int tierCount = 8, bool even = false) {
    std::vector<mpz_class> t = tiers(tierCount);
    std::array<int, 3> set =
        burstTiers(total, t).value_or(std::array<int, 3>{tierCount - 3, tierCount - 2, tierCount - 1});
    return planCoinBurst(total, {t[size_t(set[0])], t[size_t(set[1])], t[size_t(set[2])]}, even);
}

std::vector<long> worths(const std::vector<BurstCoin>& coins) {
    std::vector<long> out;
    for (const BurstCoin& c : coins)
        out.push_back(c.worth.get_si());
    return out;
}

// What collecting every coin pays: a coin with a remainder pays that instead of its worth.
mpz_class paid(const std::vector<BurstCoin>& coins) {
    mpz_class sum = 0;
    for (const BurstCoin& c : coins)
        sum += c.remainder != 0 ? c.remainder : c.worth;
    return sum;
}

} // namespace

TEST(CoinBurst, SmallBurstsPayInTheLargestCoinsThatFit) {
    struct Case {
        long total;
        std::array<int, 3> tiers;
        std::vector<long> coins;
    };
    const std::vector<long> fifteen25(15, 25);
    std::vector<long> thousand = {625};
    thousand.insert(thousand.end(), fifteen25.begin(), fifteen25.end());
    const Case cases[] = {
        {100, {0, 0, 1}, {25, 25, 25, 25}},
        {1000, {0, 1, 2}, thousand},
        {700, {0, 1, 2}, {625, 25, 25, 25}}, // the 0 left makes no coin of 1
        {30, {0, 0, 1}, {25, 1, 1, 1, 1, 1}},
        {25, {0, 0, 0}, std::vector<long>(25, 1)}, // the 25th carries just its own 1
        {26, {0, 0, 1}, {25, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(burstTiers(c.total, tiers(8)), c.tiers) << c.total;
        std::vector<BurstCoin> coins = burst(c.total);
        EXPECT_EQ(worths(coins), c.coins) << c.total;
        for (size_t i = 0; i + 1 < std::min(coins.size(), size_t(kMaxBurstCoins)); ++i)
            EXPECT_EQ(coins[i].remainder, 0) << c.total;
        EXPECT_EQ(paid(coins), c.total);
    }
}

TEST(CoinBurst, LargerEntriesComeFirstAndNearerTheViewer) {
    std::vector<BurstCoin> coins = burst(1000);
    EXPECT_EQ(coins.front().entry, 2);
    for (size_t i = 1; i < coins.size(); ++i)
        EXPECT_EQ(coins[i].entry, 1);
}

TEST(CoinBurst, ACappedBurstMakesTwentyFiveCoinsAndTheLastCarriesTheRest) {
    struct Case {
        mpz_class total;
        int tierCount;
    };
    mpz_class huge("123456789012345678901234567890123456789");
    // 26 x 625 with three tiers needs 26 of the largest coin; 16249 fills 25 coins of 625 and
    // leaves 624 that the lower tiers never get to; the last two have no tier that fits.
    for (const Case& c :
         {Case{26 * 625, 3}, Case{16249, 8}, Case{mpz_class(26) * mpz_class("6103515625"), 8}, Case{huge, 8}}) {
        std::vector<BurstCoin> coins = burst(c.total, c.tierCount);
        ASSERT_EQ(coins.size(), size_t(kMaxBurstCoins)) << c.total.get_str();
        for (size_t i = 0; i + 1 < coins.size(); ++i)
            EXPECT_EQ(coins[i].remainder, 0);
        const BurstCoin& last = coins.back();
        EXPECT_EQ(last.remainder, c.total - 24 * coins.front().worth) << c.total.get_str();
        EXPECT_EQ(paid(coins), c.total) << "a capped burst still pays exactly " << c.total.get_str();
    }
    EXPECT_EQ(burst(26 * 625, 3).back().remainder, 1250);
}

TEST(CoinBurst, WhatTheSmallestEntryCannotPayIsDropped) {
    // 16273 is at tier 3 (entries 25, 625 and 15625): one coin of each largest two, 23 is left.
    std::vector<BurstCoin> coins = burst(16273);
    EXPECT_EQ(worths(coins), (std::vector<long>{15625, 625}));
    EXPECT_EQ(paid(coins), 16250);
    EXPECT_TRUE(burst(0).empty());
}

TEST(CoinBurst, CoinsFanOutOverHalfATurnPerEntryOrAllAround) {
    std::vector<BurstCoin> coins = burst(30);
    EXPECT_FLOAT_EQ(coins[0].spread, 0) << "the one coin of 25";
    for (int j = 0; j < 5; ++j)
        EXPECT_FLOAT_EQ(coins[size_t(1 + j)].spread, float(j) * kPi / 5);

    std::vector<BurstCoin> capped = burst(mpz_class(40) * 625, 3);
    EXPECT_FLOAT_EQ(capped[24].spread, 24 * kPi / 25) << "the fan divides by at most 25";

    std::set<float> around;
    for (const BurstCoin& c : burst(1000, 8, true)) {
        EXPECT_GE(c.spread, 0);
        EXPECT_LT(c.spread, 2 * kPi);
        around.insert(c.spread);
    }
    EXPECT_EQ(around.size(), 16u) << "every coin its own direction";
}
