// A long autoplay run must give the very same report and save as the kept fixture: any change
// that should leave the game alone (a restructuring, a speed-up) is checked against it. Only the
// save's completion time, which comes from the clock, is masked.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "log_capture.h"
#include "run_app.h"
#include "temp_folder.h"

using namespace bb;

namespace {

std::string fixture(const std::string& name) {
    return test::readBytes(std::string(BEAKBALL_SOURCE_DIR) + "/tests/app/fixtures/" + name);
}

std::string withoutClock(const std::string& save) {
    static const std::regex time("<levelCompletedTime>[^<]*</levelCompletedTime>");
    return std::regex_replace(save, time, "<levelCompletedTime>(the clock)</levelCompletedTime>");
}

} // namespace

TEST(AutoplayFixture, LevelZeroFor20000FramesGivesTheKeptReportAndSave) {
    test::TempFolder folder;
    test::LogCapture log;
    ASSERT_EQ(test::runBeakball({"--headless", "--level", "0", "--autoplay", "--frames", "20000", "--report",
                                 folder.file("r.json"), "--data-dir", folder.file("data")}),
              0);
    EXPECT_EQ(test::readBytes(folder.file("r.json")), fixture("autoplay_level0_report.json"));
    EXPECT_EQ(withoutClock(test::readBytes(folder.file("data/poke.dat"))), fixture("autoplay_level0_save.xml"));
}
