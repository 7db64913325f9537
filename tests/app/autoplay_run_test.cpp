// The bot plays level 0 through the real game, as `beakball --headless --autoplay` does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/offscreen_gl.h"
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

// A drag bends the stick by its length in inches, so a replay must drag on the screen it was
// recorded on: a recording made in a 540 x 960 picture (offscreen here, as a window has it)
// replays headless, on the 1080 x 1920 headless screen, and offscreen alike.
TEST(AutoplayRun, ARecordingFromA540x960PictureReplaysTheSameHeadlessAndOffscreen) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    test::TempFolder folder;
    test::LogCapture log;
    const std::string common[] = {"--level", "0", "--frames", "400", "--quality", "1"};
    auto run = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args(std::begin(common), std::end(common));
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--report", folder.file(name + ".json"), "--data-dir", folder.file(name)});
        EXPECT_EQ(test::runBeakball(args), 0) << name;
        return test::readBytes(folder.file(name + ".json"));
    };
    std::string recorded = run("window", {"--window", "540x960", "--autoplay", "--record", folder.file("rec.txt"),
                                          "--screenshot", folder.file("w.png")});
    EXPECT_EQ(run("headless", {"--headless", "--replay", folder.file("rec.txt")}), recorded);
    EXPECT_EQ(run("offscreen", {"--replay", folder.file("rec.txt"), "--screenshot", folder.file("o.png")}), recorded);
}
