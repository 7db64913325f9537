/*
 * Drives the save command's "show" and "set" forms against a file in a temporary folder.
 * Assignments go in as text, and the result is read back through SaveFile, so parsing and writing
 * are checked together. The exit status tells the failures apart: 1 when the file itself cannot be
 * used, 2 when the command line is wrong. No test starts with a save file; those that need one
 * write it first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/commands/save_command.h"
#include "game/records/save_file.h"
#include "game/rules/my_constants.h"
#include "temp_folder.h"

using namespace bb;

namespace {

// Each test gets its own fixture object, and with it a new folder, so no save carries over from
// one test to the next.
class SaveCommandTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string path = folder.file("poke.dat");
    std::string out, err;

    // Replaces both captured texts on every call, so the checks after a run see that run's output
    // alone.
    int run(std::vector<std::string> args) {
        std::ostringstream o, e;
        int status = runSaveCommand(args, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
    bool printed(const std::string& fragment) const { return out.find(fragment) != std::string::npos; }
};

} // namespace

TEST_F(SaveCommandTest, ShowPrintsEveryFieldAsJsonInFileOrder) {
    GameData d;
    d.level = 7;
    // One more than a 64-bit integer can count to plus one, which proves that coins are printed
    // from the big number and as a quoted string.
    d.coins = mpz_class("18446744073709551617"); // 2^64 + 1
    d.lastPos = {1.5f, -2, 0.00001f};
    d.homeTowerPieceIDs = {4, 2};
    d.levelCompletedTime = *SaveDateTime::parseXml("2026-12-22T19:29:14.25-03:00");
    ASSERT_TRUE(SaveFile(path).save(d));

    ASSERT_EQ(run({"show", path}), 0) << err;
    EXPECT_TRUE(out.starts_with("{\n  \"level\": 7,\n  \"coins\": \"18446744073709551617\",\n")) << out;
    for (const char* fragment : {"\"coinstring\": \"18446744073709551617\",\n  \"levelCoins\": \"0\",",
                                 "\"lastPos\": {\"x\": 1.5, \"y\": -2, \"z\": 1E-05},", "\"secondChance\": false,",
                                 "\"overrideTheme\": null,", "\"levelCompletedTime\": \"2026-12-22T19:29:14.25-03:00\",",
                                 "\"homeTowerPieceIDs\": [4, 2],", "\"inHomeTower\": false\n}\n"})
        EXPECT_TRUE(printed(fragment)) << fragment << "\nin\n" << out;
    // Keys in file order.
    size_t last = 0;
    // The search includes both quotes, so "level" cannot match inside "levelCoins". Each key has
    // to start after the one before it, which checks the order without listing every field.
    for (const char* key : {"\"level\"", "\"coins\"", "\"attempt\"", "\"lastPos\"", "\"overrideColors\"",
                            "\"overrideTheme\"", "\"fpsChangeNum\"", "\"homeTowerPieceIDs\"", "\"inHomeTower\""}) {
        size_t at = out.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
}

TEST_F(SaveCommandTest, ShowOfAnUnreadableFileSaysWhyAndFails) {
    // Nothing has been written at this path yet, so this is the case of an absent file.
    EXPECT_EQ(run({"show", path}), 1);
    EXPECT_NE(err.find("fresh"), std::string::npos) << err;

    // The file is well formed, but its coin text is not a number; the message has to name that
    // field.
    test::writeBytes(path, "<GameData><coinstring>12a</coinstring></GameData>");
    EXPECT_EQ(run({"show", path}), 1);
    EXPECT_NE(err.find("coinstring"), std::string::npos) << err;
    EXPECT_NE(err.find("fresh"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << "showing never moves the file";
}

TEST_F(SaveCommandTest, SetWritesEveryKindOfFieldThroughTheGamesSaver) {
    // The file does not exist yet, so this run also shows that "set" can create one.
    ASSERT_EQ(run({"set", path, "level=41", "coins=123456789012345678901234567890", "lastCameraPos=4,38.5,-15.7",
                   "secondChance=true", "overrideTheme=palette:3", "levelCompletedTime=2026-12-22T19:29:14Z",
                   "homeTowerPieceIDs=1,2,3", "skinID=7"}),
              0)
        << err;
    SaveRead r = SaveFile(path).read();
    ASSERT_EQ(r.status, SaveRead::Status::Loaded);
    EXPECT_EQ(r.data.level, 41);
    EXPECT_EQ(r.data.coins.get_str(), "123456789012345678901234567890");
    EXPECT_EQ(r.data.lastCameraPos, Vec3(4, 38.5f, -15.7f));
    EXPECT_TRUE(r.data.secondChance);
    // The palette number is an index from zero into the colour table, so 3 picks the fourth entry.
    EXPECT_EQ(r.data.overrideTheme, Theme(MyConstants::colors[3]));
    EXPECT_EQ(r.data.levelCompletedTime.toXml(), "2026-12-22T19:29:14Z");
    EXPECT_EQ(r.data.homeTowerPieceIDs, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(r.data.skinID, 7);

    // An empty value clears a list and "none" clears the optional theme. An empty number is an
    // error instead, as the "coins=" case in the next test shows.
    ASSERT_EQ(run({"set", path, "homeTowerPieceIDs=", "overrideTheme=none"}), 0) << err;
    r = SaveFile(path).read();
    EXPECT_TRUE(r.data.homeTowerPieceIDs.empty());
    EXPECT_FALSE(r.data.overrideTheme);
    EXPECT_EQ(r.data.level, 41) << "fields not named keep their values";
}

TEST_F(SaveCommandTest, ABadAssignmentLeavesTheFileUntouched) {
    ASSERT_EQ(run({"set", path, "level=3"}), 0);
    // The raw bytes are compared, so even rewriting the same values in another form would be
    // noticed.
    const std::string before = test::readBytes(path);
    struct Case { const char* assignment; const char* says; };
    // Covers names, syntax and ranges. Field names are case-sensitive, 99999999999 does not fit in
    // 32 bits, and palette 10 is out of range. Setting "coinstring" is refused with a message that
    // points to "coins".
    for (Case c : {Case{"bogus=1", "unknown field"}, Case{"Level=1", "unknown field"}, Case{"level", "field=value"},
                   Case{"level=12a", "level"}, Case{"level=99999999999", "level"}, Case{"coins=12a", "coins"},
                   Case{"coins=", "coins"}, Case{"skip=yes", "skip"}, Case{"lastPos=1,2", "lastPos"},
                   Case{"lastPos=1,2,x", "lastPos"}, Case{"overrideTheme=palette:10", "overrideTheme"},
                   Case{"overrideTheme=red", "overrideTheme"}, Case{"homeTowerPieceIDs=1,,2", "homeTowerPieceIDs"},
                   Case{"levelCompletedTime=yesterday", "levelCompletedTime"}, Case{"coinstring=5", "coins"},
                   Case{"levelCoins=5", "levelCoins"}, Case{"coins=-5", "never negative"},
                   Case{"skinID=-7", "a skin number from 0 to 34"}, Case{"skinID=35", "a skin number"},
                   Case{"level=-1", "from 0 up"}}) {
        // A good assignment before the bad one must not be written either.
        EXPECT_EQ(run({"set", path, "level=9", c.assignment}), 2) << c.assignment;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.assignment << ": " << err;
        EXPECT_EQ(test::readBytes(path), before) << c.assignment;
    }
}

TEST_F(SaveCommandTest, SetRefusesToOverwriteADamagedFile) {
    test::writeBytes(path, "half a sa");
    // The assignment is valid here, so the status is 1 for the file and not 2 for the command
    // line. The old bytes stay, which leaves the player's data there to be examined.
    EXPECT_EQ(run({"set", path, "level=1"}), 1);
    EXPECT_EQ(test::readBytes(path), "half a sa");
}

TEST_F(SaveCommandTest, UsageErrors) {
    // "set" with a path but no assignment counts as a usage error too, not as a run that changes
    // nothing.
    for (auto args : std::vector<std::vector<std::string>>{{}, {"show"}, {"set", path}, {"frobnicate", path}}) {
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err.find("usage"), std::string::npos);
    }
}
