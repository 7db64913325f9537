/*
 * Exercises the static Quorbit service: where the cohort comes from, when ad callbacks run, what
 * each video mode reports and what lands in the event log. A Show call only queues its callback;
 * deliverPending runs it later. Since the service's state is shared by the whole process, the
 * fixture resets it around each test and gives the test a folder for its files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/services/quorbit.h"

using namespace bb;
namespace fs = std::filesystem;

namespace {
struct QuorbitFixture : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("quorbit_" + std::to_string(::getpid()));
    QuorbitFixture() {
        fs::create_directories(dir);
        Quorbit::reset();
    }
    ~QuorbitFixture() override {
        // A test may have set a log path inside this folder, so the service is reset before the
        // folder is deleted.
        Quorbit::reset();
        fs::remove_all(dir);
    }
};
} // namespace

TEST_F(QuorbitFixture, CohortComesFromFlagThenEnvironmentThenSettings) {
    std::string settings = (dir / "settings.txt").string();
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // resolveCohort reads it.
    std::ofstream(settings) << "music=on\ncohort=LevelG1\n";
    EXPECT_EQ(resolveCohort("A", "B", settings), "A");
    EXPECT_EQ(resolveCohort("", "B", settings), "B");
    EXPECT_EQ(resolveCohort("", "", settings), "LevelG1");
    EXPECT_EQ(resolveCohort("", nullptr, (dir / "missing.txt").string()), std::nullopt);
}

TEST_F(QuorbitFixture, CallbacksWaitForTheNextFrame) {
    int interstitials = 0;
    std::vector<bool> videos;
    Quorbit::ShowInterstitial([&] { ++interstitials; });
    Quorbit::ShowRewardedVideo([&](bool ok) { videos.push_back(ok); });
    EXPECT_EQ(interstitials, 0);
    Quorbit::deliverPending();
    // A second delivery with nothing new queued must not run the callbacks again.
    Quorbit::deliverPending();
    EXPECT_EQ(interstitials, 1) << "exactly once";
    EXPECT_EQ(videos, std::vector<bool>{true});
}

TEST_F(QuorbitFixture, VideoModes) {
    for (auto [mode, available, result] : {std::tuple{VideoMode::Complete, true, true},
                                           std::tuple{VideoMode::Fail, true, false},
                                           std::tuple{VideoMode::Unavailable, false, false}}) {
        Quorbit::configure({std::nullopt, mode, ""});
        EXPECT_EQ(Quorbit::IsRewardedVideoAvailable(), available);
        // Starts empty, so a callback that never ran fails the comparison even where the expected
        // result is false.
        std::optional<bool> got;
        Quorbit::ShowRewardedVideo([&](bool ok) { got = ok; });
        Quorbit::deliverPending();
        EXPECT_EQ(got, result);
    }
}

TEST_F(QuorbitFixture, EventsAreAppendedAsJsonLines) {
    std::string log = (dir / "analytics.log").string();
    Quorbit::configure({std::nullopt, VideoMode::Complete, log});
    Quorbit::OnGameStarted("3");
    Quorbit::OnGameFinished(true, 0, "3");
    std::ifstream in(log);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_NE(a.find("\"event\":\"level_started\",\"level\":\"3\""), std::string::npos) << a;
    EXPECT_NE(b.find("\"completed\":true,\"score\":0,\"level\":\"3\""), std::string::npos) << b;
}
