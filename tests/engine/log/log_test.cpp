/*
 * Checks that control bytes in logged text come out as visible \x escapes, so one message stays
 * one line, while UTF-8 passes unchanged.
 */
#include <gtest/gtest.h>

#include "log_capture.h"

using namespace bb;

TEST(Log, ControlBytesFromFilesCannotForgeLinesOrColours) {
    test::LogCapture log;
    logWarning("level \"\x1b[32mOK\x1b[0m\nerror: forged\r\x7f\" ends");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "level \"\\x1b[32mOK\\x1b[0m\\x0aerror: forged\\x0d\\x7f\" ends");
    EXPECT_EQ(printableText("caf\xc3\xa9 \t"), "caf\xc3\xa9 \\x09"); // UTF-8 stays readable
}
