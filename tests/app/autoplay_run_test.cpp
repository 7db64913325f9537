// The bot plays level 0 through the real game, as `beakball --headless --autoplay` does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_capture.h"
#include "run_app.h"
#include "temp_folder.h"

using namespace bb;

TEST(AutoplayRun, LevelZeroPassesTheGoalAndItsRecordingReplaysToTheSameReport) {
    test::TempFolder folder;
    test::LogCapture log; // not every world is built in every build
    const std::string common[] = {"--headless", "--level", "0", "--frames", "7200"};
    std::vector<std::string> played(std::begin(common), std::end(common));
    played.insert(played.end(), {"--autoplay", "--report", folder.file("r.json"), "--record", folder.file("rec.txt"),
                                 "--data-dir", folder.file("played")});
    ASSERT_EQ(test::runBeakball(played), 0);
    std::string report = test::readBytes(folder.file("r.json"));
    EXPECT_NE(report.find("\"passedGoal\":true"), std::string::npos) << report;
    EXPECT_NE(report.find("\"deaths\":0"), std::string::npos) << report;

    std::vector<std::string> replayed(std::begin(common), std::end(common));
    replayed.insert(replayed.end(), {"--replay", folder.file("rec.txt"), "--report", folder.file("again.json"),
                                     "--data-dir", folder.file("replayed")});
    ASSERT_EQ(test::runBeakball(replayed), 0);
    EXPECT_EQ(test::readBytes(folder.file("again.json")), report);
}
