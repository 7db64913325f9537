/*
 * Exercises the save file on a real temporary folder: loading, saving, damaged files and failed
 * writes. read() only reports whether the file is missing, damaged or loaded, while load() acts on
 * that: it returns a fresh record where there is nothing usable, moves a damaged file aside and
 * counts down fpsChangeNum, saving the result. The function that writes the bytes is passed in, so
 * tests can record each save or make one fail. Several tests also list the folder afterwards to
 * prove that no extra files remain.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/records/game_data_xml.h"
#include "game/records/save_file.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace bb;
namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string savePath() const { return folder.file("poke.dat"); }
};

// Writes through the standard writer and remembers what each save said.
struct RecordingWriter {
    // Not owned. The pointer lets the const call operator append, and lets copies of the writer
    // share one list; the vector must outlive the SaveFile that uses it.
    std::vector<std::string>* writes;
    bool operator()(const fs::path& path, std::string_view bytes) const {
        writes->emplace_back(bytes);
        return writeSynced(path, bytes);
    }
};

} // namespace

// Neither read() nor load() may create the file: the recorded list stays empty and the path still
// doesn't exist.
TEST_F(SaveFileTest, FirstRunStartsFreshAndWritesNothing) {
    std::vector<std::string> writes;
    SaveFile file = SaveFile::inDataFolder(folder.path.string(), RecordingWriter{&writes});
    EXPECT_EQ(file.path(), folder.path.string() + "/poke.dat");
    EXPECT_EQ(file.read().status, SaveRead::Status::Missing);

    GameData d = file.load();
    EXPECT_EQ(d, GameData::fresh());
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.coins, 0);
    EXPECT_EQ(d.coinstring, "0");
    EXPECT_EQ(d.skinID, 0);
    EXPECT_FALSE(d.secondChance || d.skip || d.overrideColors || d.soundMuted || d.hapticsMuted || d.musicMuted ||
                 d.clickedToNewTier || d.goToBonusLevel || d.finishedShopTutorial || d.inHomeTower);
    EXPECT_TRUE(d.homeTowerPieceIDs.empty());
    EXPECT_FALSE(d.overrideTheme);
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(fs::exists(savePath()));
}

TEST_F(SaveFileTest, SaveThenLoadGivesBackABalanceWiderThanSixtyFourBits) {
    SaveFile file = SaveFile::inDataFolder(folder.path.string());
    GameData d;
    d.level = 41;
    d.coins = mpz_class("123456789012345678901234567890");
    // save() rebuilds this text from coins in the caller's own record, so the stale value must be
    // gone afterwards.
    d.coinstring = "stale";
    d.levelCoins = 500;
    d.homeTowerPieceIDs = {2, 4};
    ASSERT_TRUE(file.save(d));
    EXPECT_EQ(d.coinstring, "123456789012345678901234567890");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"poke.dat"});

    GameData back = file.load();
    GameData expected = d;
    // The level balance isn't stored, so the loaded record differs from the saved one in this
    // field.
    expected.levelCoins = 0;
    EXPECT_EQ(back, expected);
}

namespace {

// One case per kind of damage; each must leave the bytes aside untouched and start fresh.
std::vector<std::pair<std::string, std::string>> damageTable() {
    // The rows are derived from a filled record, so a reader that kept some fields and dropped the
    // damaged ones would not pass for a fresh start.
    GameData filled;
    filled.level = 12;
    filled.coins = 5000;
    filled.coinstring = "5000";
    filled.homeTowerPieceIDs = {1, 2};
    const std::string file = gameDataToXml(filled);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = file;
        // If the fragment isn't found, replace() throws out_of_range, so a row can't silently hold
        // the undamaged text.
        return out.replace(out.find(from), from.size(), to);
    };
    std::string nested;
    for (int i = 0; i < 20000; ++i) nested += "<a>";
    // The binary row gives its length explicitly because its first byte is a NUL, which would end
    // an ordinary string literal. The oversized row is a valid document followed by 17 MiB of
    // spaces, which leaves its size as the only reason to refuse it.
    std::vector<std::pair<std::string, std::string>> table = {
        {"garbage", "not xml at all"},
        {"empty", ""},
        {"binary", std::string("\0\xff\xfe<\x01GameData", 12)},
        {"bad coinstring", replaced("<coinstring>5000<", "<coinstring>12a<")},
        {"negative balance", replaced("<coinstring>5000<", "<coinstring>-5<")},
        {"duplicate field", replaced("<level>12</level>", "<level>12</level><level>13</level>")},
        {"second root", file + "<GameData><coinstring>1</coinstring></GameData>"},
        {"billion laughs", "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                           "<GameData><coinstring>&b;</coinstring></GameData>"},
        {"external entity", "<!DOCTYPE g [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><GameData><coinstring>&x;"
                            "</coinstring></GameData>"},
        {"deep nesting", "<GameData><coinstring>1</coinstring>" + nested + "</GameData>"},
        {"larger than any save", file + std::string(17u << 20, ' ')},
        {"bad date", replaced("0001-01-01T00:00:00", "2023-02-29T00:00:00")},
        {"bad float", replaced("<y>0</y>", "<y>1e99999</y>")},
        {"int overflow", replaced("<level>12</level>", "<level>2147483648</level>")},
    };
    // Cut at every line end and in the middle of each line, and every 97th byte flipped.
    for (size_t cut = file.find('\n'); cut != std::string::npos; cut = file.find('\n', cut + 1)) {
        // The file's last line is the closing root tag, so a cut at any line end loses at least
        // that tag.
        table.push_back({"truncated at " + std::to_string(cut), file.substr(0, cut)});
        table.push_back({"truncated at " + std::to_string(cut + 3), file.substr(0, cut + 3)});
    }
    // Offset 40 lies just past the XML declaration, in the root element's name.
    for (size_t at = 40; at < file.size(); at += 97) {
        std::string flipped = file;
        flipped[at] = char(flipped[at] ^ 0x5a);
        // Some flips may still leave a readable document, so only those the reader refuses become
        // rows.
        if (!gameDataFromXml(flipped).data) table.push_back({"byte " + std::to_string(at) + " flipped", flipped});
    }
    return table;
}

} // namespace

TEST_F(SaveFileTest, EveryKindOfDamageIsKeptAsideByteForByteAndTheGameStartsFresh) {
    for (const auto& [kind, damaged] : damageTable()) {
        SCOPED_TRACE(kind);
        // Removes the copy left by the previous row; otherwise the check below could be looking at
        // older bytes.
        fs::remove(folder.file("poke.dat.damaged"));
        test::writeBytes(savePath(), damaged);
        test::LogCapture log;
        SaveFile file(savePath());

        // read() comes before load() because load() moves the file away, after which there would
        // be nothing left to diagnose.
        SaveRead r = file.read();
        EXPECT_EQ(r.status, SaveRead::Status::Damaged);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(fs::exists(savePath())) << "reading alone changes nothing";

        EXPECT_EQ(file.load(), GameData::fresh());
        // The whole content is compared, so the copy must be the original bytes and not a
        // re-encoded version.
        EXPECT_EQ(test::readBytes(folder.file("poke.dat.damaged")), damaged);
        EXPECT_FALSE(fs::exists(savePath()));
        EXPECT_TRUE(log.contains("poke.dat.damaged"));
    }
}

TEST_F(SaveFileTest, TheLowQualityCountdownWritesThreeTimesNotFour) {
    GameData start;
    start.fpsChangeNum = 3;
    start.level = 8;
    // Saved through a separate SaveFile, so the recorded list holds only the writes made by
    // load().
    ASSERT_TRUE(SaveFile(savePath()).save(start));

    std::vector<std::string> writes;
    SaveFile file(savePath(), RecordingWriter{&writes});
    std::vector<int> seen;
    // Each load() stands for one scene start. Starting from 3 it returns 2, 1 and 0, saving each
    // time; the fourth finds 0 and writes nothing.
    for (int sceneStart = 0; sceneStart < 4; ++sceneStart) seen.push_back(file.load().fpsChangeNum);

    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 0}));
    ASSERT_EQ(writes.size(), 3u);
    // Write i must hold the value after the countdown, 2 - i, which means the lowered number is
    // stored and not the one just read.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(writes[size_t(i)].find("<fpsChangeNum>" + std::to_string(2 - i) + "</fpsChangeNum>"),
                  std::string::npos);
    EXPECT_EQ(file.load().level, 8);
}

// The return value tells the caller whether the record changed and needs saving. Zero and negative
// values are left as they are, so -2 doesn't drift further down.
TEST(FpsChangeNum, CountsDownOnlyWhilePositive) {
    struct Case { int before; bool write; int after; };
    for (Case c : {Case{3, true, 2}, Case{1, true, 0}, Case{0, false, 0}, Case{-2, false, -2}}) {
        GameData d;
        d.fpsChangeNum = c.before;
        EXPECT_EQ(consumeFpsChangeNum(d), c.write) << c.before;
        EXPECT_EQ(d.fpsChangeNum, c.after) << c.before;
    }
}

TEST_F(SaveFileTest, AWriteFailingHalfwayLeavesThePreviousSaveReadable) {
    GameData good;
    good.level = 5;
    good.coins = 1000;
    ASSERT_TRUE(SaveFile(savePath()).save(good));
    const std::string goodBytes = test::readBytes(savePath());

    // The disk fills up half way through the new save.
    auto halfThenFail = [](const fs::path& path, std::string_view bytes) {
        // Really leaves half of the bytes on disk before reporting failure, so the test also shows
        // that the partial file is cleaned up. The old save can only stay intact if the path given
        // to the writer is a different file.
        writeSynced(path, bytes.substr(0, bytes.size() / 2));
        return false;
    };
    test::LogCapture log;
    SaveFile failing(savePath(), halfThenFail);
    GameData next = good;
    next.level = 6;
    EXPECT_FALSE(failing.save(next));
    EXPECT_TRUE(log.contains("previous save is kept"));

    // Checked byte for byte first, then through a new SaveFile, as the next start of the game
    // would read it.
    EXPECT_EQ(test::readBytes(savePath()), goodBytes);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"poke.dat"});
    SaveRead r = SaveFile(savePath()).read();
    ASSERT_EQ(r.status, SaveRead::Status::Loaded);
    EXPECT_EQ(r.data.level, 5);
    EXPECT_EQ(r.data.coins, 1000);
}

TEST_F(SaveFileTest, ASaveCreatesAMissingDataFolder) {
    // None of the three nested folders exists yet, so save() has to create the whole chain.
    SaveFile file = SaveFile::inDataFolder(folder.file("not/yet/there"));
    GameData d;
    d.level = 3;
    ASSERT_TRUE(file.save(d));
    EXPECT_EQ(file.load().level, 3);
}

TEST_F(SaveFileTest, ASaveThatCannotReplaceTheFileReportsFailure) {
    // A file can't replace a folder that has something in it, so the save fails at its last step
    // even though the bytes could be written. The folder must survive, and no temporary file may
    // stay beside it.
    fs::create_directories(folder.file("poke.dat/inside")); // a folder where the file should be
    test::LogCapture log;
    GameData d;
    EXPECT_FALSE(SaveFile(savePath()).save(d));
    EXPECT_TRUE(fs::is_directory(folder.file("poke.dat/inside")));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"poke.dat"});
}
