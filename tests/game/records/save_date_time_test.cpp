/*
 * Checks the date and time value used in save records: parsing, writing back, comparing and
 * reading the system clock. parseXml() gives an empty result for text it refuses, and toXml()
 * writes one normal form. A value carries UTC, a fixed offset or no zone at all, and that choice
 * survives the round trip and decides how two values are subtracted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/records/save_date_time.h"
#include "web_skips.h"

using namespace bb;

TEST(SaveDateTime, TheFreshValueIsTheMinimumDateWithoutAZone) {
    EXPECT_EQ(SaveDateTime::minValue().toXml(), "0001-01-01T00:00:00");
    EXPECT_EQ(SaveDateTime::parseXml("0001-01-01T00:00:00"), SaveDateTime::minValue());
}

// The zone text is kept as written, so "+00:00" does not turn into "Z".
TEST(SaveDateTime, TextsReadAndWriteBackUnchanged) {
    for (const char* text : {"2026-12-22T19:29:14.1234567+01:00", "2026-12-22T19:29:14.5Z", "2026-12-22T19:29:14-05:30",
                             "2024-02-29T00:00:00+00:00", "9999-12-31T23:59:59.9999999", "2026-06-01T08:00:00.01+14:00"})
        EXPECT_EQ(SaveDateTime::parseXml(text)->toXml(), text);
}

// Trailing zeros of the fraction go, and digits past the seventh are cut off, not rounded:
// .123456789 becomes .1234567, where rounding would end in 8.
TEST(SaveDateTime, OtherValidFormsAreNormalised) {
    struct Case { const char *in, *out; };
    for (Case c : {Case{" 2026-12-22T19:29:14.5000000+01:00 ", "2026-12-22T19:29:14.5+01:00"},
                   Case{"2026-12-22T19:29:14.123456789Z", "2026-12-22T19:29:14.1234567Z"},
                   Case{"2026-12-22T19:29:14.0", "2026-12-22T19:29:14"}})
        EXPECT_EQ(SaveDateTime::parseXml(c.in)->toXml(), c.out);
}

// Includes 29 February in a common year, hour 24, second 60, an offset beyond 14 hours and an
// offset without minutes.
TEST(SaveDateTime, InvalidTextsAreRefused) {
    for (const char* text : {"", "x", "2026-02-30T00:00:00", "2023-02-29T00:00:00", "2026-12-22 19:29:14",
                             "2026-12-22T24:00:00", "2026-12-22T19:60:00", "2026-12-22T19:29:60",
                             "2026-12-22T19:29:14+15:00", "2026-12-22T19:29:14+01", "2026-12-22T19:29:14.",
                             "0000-01-01T00:00:00", "2026-13-01T00:00:00", "2026-12-22T19:29:14Zjunk", "2026-12-22"})
        EXPECT_FALSE(SaveDateTime::parseXml(text)) << text;
}

TEST(SaveDateTime, ZonedValuesCompareAsInstants) {
    // 20:00 at +01:00 is the same instant as 19:00 UTC, so the difference to b is exactly zero.
    auto a = *SaveDateTime::parseXml("2026-12-22T20:00:00+01:00");
    auto b = *SaveDateTime::parseXml("2026-12-22T19:00:00Z");
    auto c = *SaveDateTime::parseXml("2026-12-22T19:01:30Z");
    EXPECT_EQ(a.secondsSince(b), 0.0);
    EXPECT_EQ(c.secondsSince(a), 90.0);
    // Without a zone, the value is read in the other value's zone.
    auto unzoned = *SaveDateTime::parseXml("2026-12-22T19:59:00");
    EXPECT_EQ(a.secondsSince(unzoned), 60.0);
    EXPECT_GT(a.secondsSince(SaveDateTime::minValue()), 6.3e10);
}

TEST(SaveDateTime, NowIsLocalTimeWithTheSystemOffset) {
    SKIP_ON_WEB("TZ variable");
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv has run.
    std::string saved = old ? old : "";
    // POSIX zone strings count westward, so "-02:30" means two and a half hours east of UTC, an
    // offset of +150 minutes.
    setenv("TZ", "XYZ-02:30", 1);
    tzset();
    SaveDateTime now = SaveDateTime::now();
    std::string text = now.toXml();
    // The variable is restored before the first check, and one that was unset is removed again
    // instead of being left empty.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    EXPECT_EQ(now.kind, SaveDateTime::Kind::Local);
    EXPECT_EQ(now.offsetMinutes, 150);
    EXPECT_TRUE(text.ends_with("+02:30")) << text;
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The first 19 characters are the date and time down to the second; dropping the fraction and
    // the clock moving on between the two readings are why 2 seconds are tolerated.
    auto utcNow = *SaveDateTime::parseXml(text.substr(0, 19) + "+02:30");
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    EXPECT_NEAR(utcNow.secondsSince(*SaveDateTime::parseXml(buf)), 0.0, 2.0);
}
