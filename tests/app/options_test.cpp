/*
 * Checks the command-line parser from both sides: one line mixing several flags must parse into
 * the right fields, and a table of wrong lines must each yield its own error text.
 */
#include <gtest/gtest.h>

#include "app/options.h"

using namespace bb;

TEST(Options, ParsesFlagsAndValues) {
    // The window size uses the "--flag=value" form and the others take the next argument, so both
    // spellings are covered; 720x1280 splits into width and height.
    auto r = parseOptions({"--headless", "--frames", "600", "--window=720x1280", "--level", "4", "--videos", "fail",
                           "--clock-start", "1001"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.level, 4);
    EXPECT_EQ(r.options.videos, "fail");
    EXPECT_EQ(r.options.clockFrames, 1001);
}

TEST(Options, RejectsWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The cases go from unknown flags and missing values through malformed or negative numbers to
    // flags that exclude each other.
    for (const Case& c : {Case{{"--bogus"}, "unknown flag --bogus"}, Case{{"--frames"}, "--frames needs N"},
                          Case{{"--frames", "ten"}, "bad value for --frames"},
                          Case{{"--window", "540"}, "bad value for --window"},
                          Case{{"--videos", "maybe"}, "bad value for --videos"},
                          Case{{"--level", "-1"}, "bad value for --level"},
                          Case{{"--clock-start", "-5"}, "bad value for --clock-start"},
                          // "--flag=" is an empty value, never a request to take the next argument
                          Case{{"--cohort=", "--headless"}, "--cohort= needs NAME"},
                          Case{{"--headless=x"}, "--headless takes no value"},
                          Case{{"--headless=", "--autoplay"}, "--headless takes no value"},
                          Case{{"--headless", "--screenshot", "a.png"}, "cannot be used with --headless"}}) {
        auto r = parseOptions(c.args);
        // A substring search lets the message say more than the part listed in the table.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}
