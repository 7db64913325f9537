/*
 * Exercises the small command-line tools through runToolCommand, and twice through runApp to check
 * the routing. Every run yields a status, the output and the error text. Status 0 means success, 1
 * that the work itself failed, such as a faulty pack or a file that cannot be written, and 2 that
 * the arguments were wrong. The audio test writes into a temporary folder, while the pack test
 * reads the shipped files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "app/commands/tool_command.h"
#include "game/levels/level_packs.h"
#include "temp_folder.h"
#include "web_skips.h"

using namespace bb;

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// The streams are local to the call, so runs can be compared with each other without leftovers.
ToolRun tool(std::vector<std::string> args) {
    std::ostringstream o, e;
    int status = runToolCommand(args, o, e);
    return {status, o.str(), e.str()};
}

} // namespace

TEST(ToolCommand, EachToolPrintsOneLinePerInput) {
    struct Case { std::vector<std::string> args; const char* out; };
    // Amounts are cut and not rounded: 82817974 prints as 82,817K, although 82,818K would be
    // nearer. Levels 17 and 18 lie on either side of the first tier step. The tier's coin is 25 to
    // the power of the tier, so tier 2 gives 625 and tier 7 gives 6103515625.
    const Case cases[] = {
        {{"abbreviate", "0", "999999", "1000000", "1000000000000000000000000000000000000000000"},
         "0\n999,999\n1,000K\n1,000B\n"},
        {{"coin-amount", "--level", "10", "0", "5"}, "6 6\n30 30\n"},
        {{"coin-amount", "--level", "100", "1"}, "82817974 82,817K\n"},
        {{"coin-amount", "1", "--level", "0"}, "1 1\n"},
        {{"gift-price", "0", "5", "12"}, "103 103\n1329 1,329\n1595623 1,595K\n"},
        {{"reward-tier", "--level", "17"}, "tier 0 coin 1\n"},
        {{"reward-tier", "--level", "18"}, "tier 1 coin 25\n"},
        {{"reward-tier", "--level", "36"}, "tier 2 coin 625\n"},
        {{"reward-tier", "--level", "124"}, "tier 7 coin 6103515625\n"},
    };
    for (const Case& c : cases) {
        ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0];
    }
}

TEST(ToolCommand, BadInputIsAUsageErrorWithNoOutput) {
    // In the case "abbreviate 5 -1" the first number is good, yet nothing may be printed, so all
    // inputs have to be checked before the first line goes out.
    for (auto args : std::vector<std::vector<std::string>>{
             {}, {"nope"}, {"abbreviate"}, {"abbreviate", "5", "-1"}, {"abbreviate", "12a"},
             {"coin-amount", "5"}, {"coin-amount", "--level"}, {"coin-amount", "--level", "x", "1"},
             {"coin-amount", "--level", "-1", "1"}, {"coin-amount", "--level", "3"},
             {"coin-amount", "--level", "2000000000", "1"}, {"gift-price"}, {"gift-price", "1", "two"},
             {"reward-tier"}, {"reward-tier", "--level", "3", "extra"}}) {
        ToolRun r = tool(args);
        // The first case has no arguments at all, so its name cannot be taken from the list.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(ToolCommand, TheAppRoutesToolAndSaveToTheirCommands) {
    SKIP_ON_WEB("capture of the standard streams");
    // The first entry stands for the program's name, as in a real start, and the command word
    // follows it.
    const char* argv[] = {"beakball", "tool", "abbreviate", "1234567"};
    testing::internal::CaptureStdout();
    int status = runApp(4, const_cast<char**>(argv));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1,234K\n");
    EXPECT_EQ(status, 0);

    const char* save[] = {"beakball", "save", "show"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApp(3, const_cast<char**>(save)), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage"), std::string::npos);
}

TEST(ToolCommand, CheckPackIsSilentOnTheShippedPacksAndListsEveryProblemOfABadOne) {
    std::vector<std::string> args{"check-pack"};
    for (const auto& e : std::filesystem::directory_iterator(LevelPacks::shippedFolder())) args.push_back(e.path().string());
    // The command word takes one place, so three packs make four arguments.
    ASSERT_GE(args.size(), 4u) << "three packs at least";
    ToolRun good = tool(args);
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "");
    std::string bad = (std::filesystem::path(BEAKBALL_SOURCE_DIR) / "tests/data/levelpacks/wrong_type.json").string();
    // The shipped pack at index 1 has just been shown to print nothing, so all four problem lines
    // belong to the bad one.
    ToolRun r = tool({"check-pack", bad, args[1]});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << r.out;
    EXPECT_EQ(tool({"check-pack"}).status, 2);
    ToolRun missing = tool({"check-pack", "/nonexistent/LevelGX.json"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "/nonexistent/LevelGX.json: cannot be read\n");
}

TEST(ToolCommand, RenderAudioWritesAWorldsAmbienceAsWavWithItsLevels) {
    bb::test::TempFolder folder;
    ToolRun r = tool({"render-audio", "ForestWorld", folder.file("forest.wav"), "--seconds", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("ForestWorld: 3 s, peak ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("clipped samples 0\n"), std::string::npos) << r.out;
    std::string wav = bb::test::readBytes(folder.file("forest.wav"));
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // A 44-byte header and 3 x 22050 samples of two bytes make 132344 bytes.
    EXPECT_EQ(wav.size(), 44u + 3u * 22050u * 2u) << "three seconds of the 22 kHz mono bed";
    for (auto args : std::vector<std::vector<std::string>>{
             {"render-audio", "Nowhere", folder.file("x.wav")}, {"render-audio", "song"},
             {"render-audio", "song", folder.file("x.wav"), "--seconds", "0"},
             {"render-audio", "song", folder.file("x.wav"), "--seconds"}}) {
        ToolRun bad = tool(args);
        EXPECT_EQ(bad.status, 2) << args[1];
        EXPECT_TRUE(bad.out.empty());
    }
    // The path treats the file written above as a folder, so creating it must fail. The arguments
    // are well formed, hence status 1 and not 2.
    ToolRun unwritable = tool({"render-audio", "ForestWorld", folder.file("forest.wav") + "/inside-a-file.wav"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("could not write"), std::string::npos);
}
