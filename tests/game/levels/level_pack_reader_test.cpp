/*
 * Checks that a level pack is either read whole or refused whole with a list of problems that each
 * name their place. The first test parses JSON held in memory, the second reads malformed files
 * from the test data, and the third goes through LevelPacks, which finds packs by name in a
 * folder, keeps those it has read and logs why an invalid one is not used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/levels/level_pack_reader.h"
#include "game/levels/level_packs.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace bb;

namespace {

// The path starts at the source folder given by the build, not at the working directory. The same
// string serves as the prefix that each reported problem must begin with, so the tests must build
// it only here.
std::string badPack(const std::string& name) {
    return (std::filesystem::path(BEAKBALL_SOURCE_DIR) / "tests/data/levelpacks" / name).string();
}

// Searches for a part of the text, so an expected problem may leave out the file prefix and the
// end of a long message.
bool mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& p : problems)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(LevelPackReader, ReadsEveryFieldAndDefaultsTheRest) {
    // The first sequence sets most fields, while the second has only a crate with a size, so its
    // title and probability show the defaults.
    const char* json = R"({
      "sequenceList": [
        {"title": "start", "difficulty": 1.5, "probability": 2,
         "blockList": [{"type": "BaseBlock", "repeatNum": 4}, {"type": "MovingBase", "timeOffset": 0.5, "offsetX": -2}],
         "adOnList": [{"type": "MovingRing", "pos": [0, 2], "height": 6, "offsetType": "alternate", "scale": 3}]},
        {"blockList": [{"type": "Crate", "size": 2}]}
      ],
      "levels": [{"sequences": [0, 1, 0], "bossLevel": true, "showLegs": false, "scale": 1.5, "branchType": "BranchLeaf"}]
    })";
    LevelPackReading r = readLevelPack(json, "LevelGTest.json");
    // Must stop the test on failure because the pack is dereferenced next. The problem list is
    // tested for emptiness first, so that the message itself cannot index an empty list.
    ASSERT_TRUE(r.pack) << (r.problems.empty() ? "" : r.problems[0]);
    const LevelPack& pack = *r.pack;
    ASSERT_EQ(pack.sequenceList.size(), 2u);
    const BlockSequence& s = pack.sequenceList[0];
    EXPECT_EQ(s.title, "start");
    EXPECT_FLOAT_EQ(s.difficulty, 1.5f);
    EXPECT_FLOAT_EQ(s.probability, 2);
    ASSERT_EQ(s.blockList.size(), 2u);
    EXPECT_EQ(s.blockList[0].repeatNum, 4);
    EXPECT_EQ(s.blockList[1].type, BlockType::MovingBase);
    EXPECT_FLOAT_EQ(s.blockList[1].offsetX, -2);
    EXPECT_EQ(s.blockList[1].repeatNum, 1) << "unset fields keep the record's defaults";
    EXPECT_FLOAT_EQ(s.blockList[1].curviness, 5);
    EXPECT_FLOAT_EQ(s.blockList[1].size, 1);
    ASSERT_EQ(s.adOnList.size(), 1u);
    EXPECT_EQ(s.adOnList[0].pos, (Vec2{0, 2}));
    EXPECT_EQ(s.adOnList[0].offsetType, OffsetType::alternate);
    EXPECT_FLOAT_EQ(s.adOnList[0].scale, 3);
    EXPECT_FLOAT_EQ(s.adOnList[0].speed, 0);
    EXPECT_EQ(pack.sequenceList[1].title, "");
    EXPECT_FLOAT_EQ(pack.sequenceList[1].probability, 0);
    ASSERT_EQ(pack.levels.size(), 1u);
    const Level& l = pack.levels[0];
    // The numbers are indices into sequenceList. Their order is kept and the same sequence may
    // appear twice, as 0 does here.
    EXPECT_EQ(l.sequences, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_TRUE(l.bossLevel);
    EXPECT_FALSE(l.bonusLevel);
    EXPECT_FALSE(l.showLegs);
    EXPECT_FLOAT_EQ(l.scale, 1.5f);
    EXPECT_EQ(l.branchType, BranchType::BranchLeaf);
}

// Each malformed pack is refused whole, with the problem named at its place.
TEST(LevelPackReader, MalformedPacksNameThePlaceOfEveryProblem) {
    struct Case {
        const char* file;
        // Fragments that must each be found. The number of entries counts too, since it has to
        // equal the number of problems reported.
        std::vector<std::string> problems;
    };
    // Files with several entries show that reading goes on after the first problem. In
    // index_outside.json the range "0 to 0" means a pack with one sequence, so 3 is out of range.
    // The zero_height files are refused because metal and checkpoints add no height, and a
    // sequence the random tower can draw must have some.
    const Case cases[] = {
        {"not_json.json", {"not_json.json: not JSON: parse error at line 2"}},
        // Found by fuzzing: a number too large for a double threw past the reader and ended the game.
        {"number_overflow.json", {"number_overflow.json: not JSON: number overflow parsing '1e999'"}},
        {"not_an_object.json", {"not_an_object.json: must be an object, not array"}},
        {"index_outside.json", {"levels[1]: sequences[1]: index 3 is outside the pack (0 to 0)"}},
        {"level_without_sequences.json",
         {"levels[1]: the level has no sequences", "levels[2]: the level has no sequences"}},
        {"unknown_block.json",
         {"sequenceList[1] \"lava run\": blockList[1]: type: unknown block type \"Lava\" (one of BaseBlock,"}},
        {"unknown_adon.json", {"sequenceList[0] \"start\": adOnList[1]: type: unknown add-on type \"Star\""}},
        {"wrong_type.json",
         {"sequenceList[0] \"start\": blockList[0]: repeatNum: must be a whole number, not string",
          "sequenceList[1] \"leaning\": blockList[0]: repeatNum: must be a whole number, not number",
          "sequenceList[1] \"leaning\": difficulty: must be a number, not string",
          "levels[0]: bossLevel: must be true or false, not string"}},
        {"zero_height.json", {"sequenceList[1] \"metal only\": height is 0; a sequence the random tower can draw"}},
        {"zero_height_first.json", {"sequenceList[0] \"checkpoint\": height is 0; a sequence the random tower can draw (the first always can)"}},
        {"unknown_field.json",
         {"sequenceList[0] \"start\": blockList[0]: repeatnum: unknown field (known: type, repeatNum,",
          "sequenceList[0] \"start\": probabilityTo: is worked out by the game; leave it out"}},
        {"no_sequences.json", {"sequenceList: the pack has no sequences"}},
        {"bad_position.json", {"adOnList[0]: pos: must be a list of two numbers [x, y]"}},
    };
    for (const Case& c : cases) {
        LevelPackReading r = readLevelPackFile(badPack(c.file));
        EXPECT_FALSE(r.pack) << c.file;
        // Finding every expected fragment is not enough: equal counts also catch a problem
        // reported twice or one that nobody expected.
        EXPECT_EQ(r.problems.size(), c.problems.size()) << c.file;
        for (const std::string& p : c.problems) EXPECT_TRUE(mentions(r.problems, p)) << c.file << ": " << p;
        // A find result of 0 means the problem begins with the full path, which is more than
        // containing it somewhere.
        for (const std::string& p : r.problems) EXPECT_EQ(p.find(badPack(c.file)), 0u) << "starts with the file: " << p;
    }
}

TEST(LevelPacks, FindsByNameAndRefusesAnInvalidPackWhole) {
    test::TempFolder folder;
    test::writeBytes(folder.file("LevelGGood.json"),
                     R"({"sequenceList": [{"blockList": [{"type": "BaseBlock", "repeatNum": 5}]}]})");
    // Holds two separate problems, an unknown block type and the index 4 in a pack with one
    // sequence. Both must be logged from a single lookup.
    test::writeBytes(folder.file("LevelGBad.json"),
                     R"({"sequenceList": [{"blockList": [{"type": "Lava"}]}], "levels": [{"sequences": [4]}]})");
    LevelPacks packs(folder.path);
    test::LogCapture log;
    LevelPack* good = packs.find("LevelGGood");
    ASSERT_TRUE(good);
    EXPECT_EQ(packs.find("LevelGGood"), good) << "read once, kept";
    // The missing pack is looked up before LevelGBad on purpose: the log must still be empty after
    // it, and the invalid pack fills the log.
    EXPECT_FALSE(packs.find("LevelGMissing"));
    EXPECT_TRUE(log.lines.empty()) << "a missing pack is for the caller to report";
    // An invalid pack gives the caller the same null as a missing one, so only the log tells the
    // two apart.
    EXPECT_FALSE(packs.find("LevelGBad"));
    EXPECT_TRUE(log.contains("LevelGBad.json: sequenceList[0]: blockList[0]: type: unknown block type \"Lava\""));
    EXPECT_TRUE(log.contains("LevelGBad.json: levels[0]: sequences[0]: index 4 is outside the pack"));
    EXPECT_TRUE(log.contains("level pack LevelGBad is invalid and not used; the standard levels are played"));
}
