/*
 * Checks that a quality level outside the offered range is moved to its nearest end, and that
 * asking for too high a level is logged.
 */
#include <gtest/gtest.h>

#include "engine/app/app_settings.h"
#include "log_capture.h"

using namespace bb;

TEST(AppSettings, QualityLevelStaysInTheOfferedRange) {
    // Two levels make 0 and 1 the valid values, so 5 ends as 1 and -1 as 0.
    AppSettings settings(2);
    EXPECT_EQ(settings.qualityLevel(), 0);
    settings.setQualityLevel(1);
    EXPECT_EQ(settings.qualityLevel(), 1);
    test::LogCapture log;
    settings.setQualityLevel(5);
    EXPECT_EQ(settings.qualityLevel(), 1);
    settings.setQualityLevel(-1);
    EXPECT_EQ(settings.qualityLevel(), 0);
    EXPECT_TRUE(log.contains("quality level 5 does not exist"));
}
