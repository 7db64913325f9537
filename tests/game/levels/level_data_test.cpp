/*
 * Checks the plain records that level packs are made of: the height a sequence adds up from its
 * blocks, what a copy of an add-on or block keeps, and the lookups by type. It works on the
 * records alone, without an engine or scene.
 */
#include <gtest/gtest.h>

#include "game/levels/level_data.h"

using namespace bb;

TEST(LevelData, SequenceHeights) {
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        float height;
    };
    auto block = [](BlockType t, int repeat, float size = 1) {
        Block b(t);
        b.repeatNum = repeat;
        b.size = size;
        return b;
    };
    // Height is the count times the height of one block. Three crates of size 2 give 3 * 5 * 2 =
    // 30, and two blockers with five path blocks give 2 * 3 + 5 = 11.
    std::vector<Case> cases = {
        {"a count of 0 counts once", {block(BlockType::BaseBlock, 0)}, 1},
        {"crates are five per size", {block(BlockType::Crate, 3, 2)}, 30},
        {"metal and checkpoints add nothing",
         {block(BlockType::Checkpoint, 1), block(BlockType::Metal, 4), block(BlockType::DeathMetal, 2)},
         0},
        {"a negative count adds nothing", {block(BlockType::BaseBlock, -3), block(BlockType::Glass, 2)}, 2},
        {"blockers are three tall", {block(BlockType::Blocker, 2), block(BlockType::Path, 5)}, 11},
    };
    for (Case& c : cases) {
        BlockSequence s;
        s.blockList = c.blocks;
        EXPECT_FLOAT_EQ(s.GetHeight(), c.height) << c.what;
    }
    BlockSequence zero;
    // GetHeight changes the sequence it measures, so the list has to be read after the call to see
    // the new count.
    zero.blockList = {block(BlockType::BaseBlock, 0)};
    zero.GetHeight();
    EXPECT_EQ(zero.blockList[0].repeatNum, 1) << "the count of 0 is rewritten";
}

TEST(LevelData, AdOnCopyKeepsOnlyPlaceAndHeight) {
    AdOn a(AdOnType::Wheel, {2, 7}, 3);
    a.scale = 4;
    a.speed = 90;
    a.timeOffset = 1;
    a.offsetType = OffsetType::alternate;
    // Scale, speed, time offset and offset type do not come across: the 4 set above reads 2 in the
    // copy. Copying a whole adOnList uses the same constructor, so code that needs these values
    // must set them again.
    AdOn copy(a);
    EXPECT_EQ(copy.type, AdOnType::Wheel);
    EXPECT_EQ(copy.pos, (Vec2{2, 7}));
    EXPECT_FLOAT_EQ(copy.height, 3);
    EXPECT_FLOAT_EQ(copy.scale, 2);
    EXPECT_FLOAT_EQ(copy.speed, 0);
    EXPECT_FLOAT_EQ(copy.timeOffset, 0);
    EXPECT_EQ(copy.offsetType, OffsetType::normal);
    Block b(BlockType::MovingBase);
    b.timeOffset = 2;
    b.curviness = 9;
    Block bc(b);
    EXPECT_FLOAT_EQ(bc.timeOffset, 2) << "blocks copy every field";
    EXPECT_FLOAT_EQ(bc.curviness, 9);
    Level l;
    EXPECT_TRUE(l.showLegs);
    EXPECT_FLOAT_EQ(l.scale, 1);
    EXPECT_EQ(l.branchType, BranchType::None);
}

TEST(LevelData, ContainsQueries) {
    BlockSequence s;
    s.blockList = {Block(BlockType::Crate)};
    s.adOnList.push_back(AdOn(AdOnType::Ring, {0, 1}, 0));
    EXPECT_TRUE(s.ContainsBlockType(BlockType::Crate));
    EXPECT_FALSE(s.ContainsBlockType(BlockType::Metal));
    EXPECT_TRUE(s.ContainsAdOn(AdOnType::Ring));
    EXPECT_FALSE(s.ContainsAdOn(AdOnType::Coin));
}
