/*
 * Checks how coin amounts of great size are shortened to a few leading digits plus a suffix, and
 * how amounts are derived from a level or an index. Results carry the shown text beside the exact
 * big integer, and the two are compared separately. Two pieces of shared state matter:
 * abbreviating leaves its suffix step in a static, and one overload reads the level from the
 * global game data.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"

using namespace bb;

namespace {

mpz_class powerOfTen(unsigned long e) {
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), 10, e);
    return out;
}

struct AbbreviationCase {
    mpz_class amount;
    const char* text;
    // From one million on, digits are dropped in groups of three until four to six remain, and m
    // counts those groups. 98765432109876543210 has 20 digits, 15 go, and 98,765 is left with m =
    // 5.
    int m;
};

} // namespace

TEST(CoinNumberHandler, AbbreviatesEveryRowOfTheTable) {
    const AbbreviationCase cases[] = {
        {0, "0", 0},
        {999, "999", 0},
        {1000, "1,000", 0},
        {12345, "12,345", 0},
        {999999, "999,999", 0},
        {1000000, "1,000K", 1},
        {1234567, "1,234K", 1},
        {12345678, "12,345K", 1},
        {123456789, "123,456K", 1},
        {powerOfTen(9), "1,000M", 2},
        {powerOfTen(12), "1,000B", 3},
        {powerOfTen(15), "1,000T", 4},
        {powerOfTen(18), "1,000q", 5},
        {powerOfTen(21), "1,000Q", 6},
        {powerOfTen(24), "1,000s", 7},
        {powerOfTen(27), "1,000S", 8},
        {powerOfTen(30), "1,000O", 9},
        {powerOfTen(33), "1,000n", 10},
        {powerOfTen(36), "1,000D", 11},
        {powerOfTen(39), "1,000U", 12},
        {powerOfTen(42) - 1, "999,999U", 12},
        {powerOfTen(42), "1,000B", 13},
        {powerOfTen(45), "1,000C", 14},
        // Digits beyond the shown head are dropped, never rounded.
        {1234999, "1,234K", 1},
        {999999999, "999,999K", 1},
        {mpz_class("98765432109876543210"), "98,765q", 5},
    };
    for (const AbbreviationCase& c : cases) {
        auto r = CoinNumberHandler::AbbreviateCoinValue(c.amount);
        EXPECT_EQ(r.coinText, c.text) << c.amount.get_str();
        EXPECT_EQ(r.coinAmount, c.amount);
        // mult is static and describes the latest call, so it has to be read before the next
        // amount is abbreviated.
        EXPECT_EQ(int(CoinNumberHandler::mult), c.m) << c.amount.get_str();
    }
}

// From step 13 the suffix runs like spreadsheet columns, with step - 12 as the distance from A.
// 10^114 drops 37 groups, and 37 - 12 = 25 gives Z; 10^117 then starts AA.
TEST(CoinNumberHandler, LetterCodesContinueWithTwoAndThreeLetters) {
    struct Case { unsigned long exponent; const char* text; };
    for (Case c : {Case{42, "1,000B"}, Case{44, "100,000B"}, Case{45, "1,000C"}, Case{114, "1,000Z"},
                   Case{116, "100,000Z"}, Case{117, "1,000AA"}, Case{120, "1,000AB"}, Case{192, "1,000AZ"},
                   Case{195, "1,000BA"}, Case{2142, "1,000ZZ"}, Case{2145, "1,000AAA"}})
        EXPECT_EQ(CoinNumberHandler::AbbreviateCoinValue(powerOfTen(c.exponent)).coinText, c.text) << "10^" << c.exponent;
}

TEST(CoinNumberHandler, TheTwoArgumentFormShowsTheTextButKeepsTheAmount) {
    auto r = CoinNumberHandler::AbbreviateCoinValue("1234567", mpz_class(5));
    EXPECT_EQ(r.coinText, "1,234K");
    EXPECT_EQ(r.coinAmount, 5);
}

// The power is floored before it is multiplied: 1.2^100 is about 82817974.52, and 3 x 82817974 =
// 248453922, where flooring last would give 248453923. A value of 0 counts as 1, and level -4
// leaves the value unscaled.
TEST(CoinNumberHandler, LevelScaledAmountIsFloorOfOnePointTwoToTheLevel) {
    struct Case { long value; int level; const char* amount; const char* text; };
    for (Case c : {Case{0, 10, "6", "6"}, Case{5, 0, "5", "5"}, Case{1, 0, "1", "1"}, Case{1, 3, "1", "1"},
                   Case{1, 4, "2", "2"}, Case{1, 6, "2", "2"}, Case{1, 7, "3", "3"}, Case{1, 9, "5", "5"},
                   Case{0, 20, "38", "38"}, Case{1, 50, "9100", "9,100"}, Case{1, 100, "82817974", "82,817K"},
                   Case{3, 100, "248453922", "248,453K"}, Case{7, -4, "7", "7"}}) {
        auto r = CoinNumberHandler::GenerateCoinAmount(c.value, c.level);
        EXPECT_EQ(r.coinAmount.get_str(), c.amount) << c.value << " at " << c.level;
        EXPECT_EQ(r.coinText, c.text) << c.value << " at " << c.level;
    }
}

// Before the cap, the largest level computed 12^L / 10^L for minutes and gigabytes.
TEST(CoinNumberHandler, LevelScalingStopsAtTheLastTwoLetterAmount) {
    const int last = CoinNumberHandler::kLastScaledLevel;
    auto top = CoinNumberHandler::GenerateCoinAmount(1, last);
    EXPECT_TRUE(top.coinText.ends_with("ZZ")) << top.coinText;
    for (int level : {last + 1, 100'000'000, std::numeric_limits<int>::max()})
        EXPECT_EQ(CoinNumberHandler::GenerateCoinAmount(1, level).coinAmount, top.coinAmount) << level;
    // The amount still grows on the step up to the cap, so the equal amounts above come from the
    // cap itself.
    EXPECT_LT(CoinNumberHandler::GenerateCoinAmount(1, last - 1).coinAmount, top.coinAmount);
}

TEST(CoinNumberHandler, LevelScaledAmountReadsTheCurrentLevel) {
    // The global state is put back for later tests. A failed EXPECT still reaches the restore,
    // whereas an ASSERT would return before it.
    GameData saved = GameData::data;
    GameData::data.level = 20;
    EXPECT_EQ(CoinNumberHandler::GenerateCoinAmount(2).coinAmount, 76);
    GameData::data = saved;
}

TEST(CoinNumberHandler, GiftBoxPrices) {
    struct Case { int k; long amount; const char* text; };
    for (Case c : {Case{0, 103, "103"}, Case{1, 209, "209"}, Case{2, 327, "327"}, Case{5, 1329, "1,329"},
                   Case{10, 178247, "178,247"}, Case{12, 1595623, "1,595K"}}) {
        auto r = CoinNumberHandler::GenerateNumberValue(c.k);
        EXPECT_EQ(r.coinAmount, c.amount) << c.k;
        // The text is cut while the amount stays exact: 1595623 is shown as 1,595K.
        EXPECT_EQ(r.coinText, c.text) << c.k;
    }
}
