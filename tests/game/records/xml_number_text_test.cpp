/*
 * Checks both directions of the number text in XML records: numbers become text, and text is
 * parsed into an optional that is empty when the input is refused. Tables of exact cases pin the
 * spelling and the accepted forms. A seeded random run joins writer and reader by requiring
 * identical bits after the round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "game/records/xml_number_text.h"

using namespace bb;

// The table brackets the switch to exponent form: 0.0001 and 1e8 stay plain, 0.00001 and 1e9 do
// not. 16777217 has no float of its own, so that literal is already 16777216 before it is written.
TEST(XmlNumberText, FloatsAreWrittenAsTheShortestRoundTripText) {
    struct Case { float value; const char* text; };
    const float inf = std::numeric_limits<float>::infinity();
    for (Case c : {Case{0.0f, "0"}, Case{-0.0f, "-0"}, Case{1.0f, "1"}, Case{-60.0f, "-60"}, Case{0.1f, "0.1"},
                   Case{1.0f / 3, "0.33333334"}, Case{-2.25f, "-2.25"}, Case{0.0001f, "0.0001"},
                   Case{0.00012f, "0.00012"}, Case{0.00001f, "1E-05"}, Case{1.5e-7f, "1.5E-07"},
                   Case{123456.7f, "123456.7"}, Case{16777217.0f, "16777216"}, Case{1e8f, "100000000"},
                   Case{123456789.0f, "123456790"}, Case{1e9f, "1E+09"}, Case{1234567890.0f, "1.234568E+09"},
                   Case{1e10f, "1E+10"}, Case{3.4028235e38f, "3.4028235E+38"}, Case{1e-45f, "1E-45"},
                   Case{inf, "INF"}, Case{-inf, "-INF"}, Case{std::numeric_limits<float>::quiet_NaN(), "NaN"}})
        EXPECT_EQ(floatToXmlText(c.value), c.text);
}

// std::bit_cast is not in every C++ library the game builds with.
template <class To, class From> To bitsAs(From from) {
    // With unequal sizes the copy below would run past the smaller object or leave part of the
    // result unset.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

TEST(XmlNumberText, EveryFloatReadsBackToTheSameBits) {
    std::mt19937 rng(1234);
    for (int i = 0; i < 200000; ++i) {
        float f = bitsAs<float>(static_cast<uint32_t>(rng()));
        // NaN has many bit patterns but one text, so its bits cannot survive the trip.
        if (std::isnan(f)) continue;
        std::string text = floatToXmlText(f);
        auto back = parseXmlFloat(text);
        ASSERT_TRUE(back) << text;
        // Comparing bits instead of values also tells -0 from 0.
        ASSERT_EQ(bitsAs<uint32_t>(*back), bitsAs<uint32_t>(f)) << text;
    }
}

TEST(XmlNumberText, ReadsFloatFormsOfOtherWriters) {
    struct Case { const char* text; float value; };
    for (Case c : {Case{" 1.5 ", 1.5f}, Case{"+1", 1.0f}, Case{".5", 0.5f}, Case{"5.", 5.0f}, Case{"1e3", 1000.0f},
                   Case{"2.5E-1", 0.25f}, Case{"-0", -0.0f}, Case{"\n0.44313726\n", 113.0f / 255}})
        EXPECT_EQ(parseXmlFloat(c.text), c.value) << c.text;
    // 1e99 is well formed but too large for a float, and 1e lacks its exponent digits.
    for (const char* bad : {"", " ", "abc", "1.2.3", "inf", "nan", "Infinity", "0x10", "1e", "1,5", "--1", "1e99"})
        EXPECT_FALSE(parseXmlFloat(bad)) << bad;
}

TEST(XmlNumberText, IntegersAndBooleans) {
    // An empty optional keeps a refused text apart from a parsed 0. 2147483648 is one past
    // INT32_MAX and is refused, not wrapped.
    struct IntCase { const char* text; std::optional<int32_t> value; };
    for (IntCase c : {IntCase{"0", 0}, IntCase{" 42\n", 42}, IntCase{"+7", 7}, IntCase{"-2147483648", INT32_MIN},
                      IntCase{"2147483647", INT32_MAX}, IntCase{"2147483648", std::nullopt},
                      IntCase{"12a", std::nullopt}, IntCase{"", std::nullopt}, IntCase{"++1", std::nullopt},
                      IntCase{"1.0", std::nullopt}})
        EXPECT_EQ(parseXmlInt(c.text), c.value) << c.text;
    struct BoolCase { const char* text; std::optional<bool> value; };
    for (BoolCase c : {BoolCase{"true", true}, BoolCase{" false ", false}, BoolCase{"1", true}, BoolCase{"0", false},
                       BoolCase{"True", std::nullopt}, BoolCase{"yes", std::nullopt}, BoolCase{"", std::nullopt}})
        EXPECT_EQ(parseXmlBool(c.text), c.value) << c.text;
}
