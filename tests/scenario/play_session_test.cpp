/*
 * Records a bot-driven run of the ball world to a file, plays that recording back without the bot
 * and checks that both runs give the same JSON report. A run begins a session, puts each world
 * frame between beforeFrame and afterFrame, and then finishes. A recording that does not parse is
 * refused at the beginning, while a report path that cannot be written shows up only at the
 * finish. The fixture keeps its files in a directory named after the process id.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ball_world.h"
#include "game/ball/play_session.h"

using namespace bb;
using namespace bb::test;

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct PlaySessionFiles : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bb_session_" + std::to_string(::getpid()));
    PlaySessionFiles() { std::filesystem::create_directories(dir); }
    ~PlaySessionFiles() override { std::filesystem::remove_all(dir); }
    std::string run(PlaySessionOptions o, int frames) {
        BallWorld w;
        w.column(60);
        w.spawnBall();
        PlaySession s;
        std::string error;
        EXPECT_TRUE(s.begin(w.engine, o, error)) << error;
        for (int i = 0; i < frames; ++i) {
            s.beforeFrame();
            w.frames(1);
            s.afterFrame();
        }
        EXPECT_TRUE(s.finish(error)) << error;
        return toJson(s.report());
    }
};

} // namespace

TEST_F(PlaySessionFiles, RecordedAutoplayReplaysToTheSameReport) {
    std::string report = (dir / "a.json").string(), rec = (dir / "a.txt").string();
    std::string first = run({true, report, rec, ""}, 600);
    // The file holds the report's JSON and one closing newline.
    EXPECT_EQ(slurp(report), first + "\n");
    EXPECT_NE(slurp(rec).find(" down "), std::string::npos);
    EXPECT_EQ(run({false, "", "", rec}, 600), first);
}

TEST_F(PlaySessionFiles, UnreadableReplayStopsTheRunWithAMessage) {
    std::ofstream(dir / "bad.txt") << "12 down 3\n";
    BallWorld w;
    PlaySession s;
    std::string error;
    EXPECT_FALSE(s.begin(w.engine, {false, "", "", (dir / "bad.txt").string()}, error));
    // The recording's only line is the bad one, and the message counts from one.
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST_F(PlaySessionFiles, UnwritableReportIsAMessage) {
    BallWorld w;
    PlaySession s;
    std::string error;
    ASSERT_TRUE(s.begin(w.engine, {false, (dir / "no/such/dir/r.json").string(), "", ""}, error));
    EXPECT_FALSE(s.finish(error));
    EXPECT_NE(error.find("r.json"), std::string::npos);
}
