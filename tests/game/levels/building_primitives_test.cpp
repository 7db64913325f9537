/*
 * Calls the building's placing methods one at a time with chosen arguments, then reads back what
 * was placed, looked up by the builder field each piece was copied from, together with maxY and
 * the level's lists. Tests that need a single world share the fixture at level 0. Table tests make
 * a new world in each pass, so pieces, maxY and lists start afresh. Within one test these add up
 * over the calls, so a count or height checked at the end covers everything placed before it.
 */
#include "game/objects/branch_behaviour.h"
#include "game/objects/move_block.h"
#include "level_fixture.h"
#include "log_capture.h"

using namespace bb;
using bb::test::LevelFixture;
using bb::test::LevelWorld;

namespace {

// Level 0 is passed because the world sets up its level scene only for a level of 0 or more. With
// the default of -1, `built` would stay empty and building() would have nothing to return.
struct Primitives : ::testing::Test, LevelWorld {
    Primitives() : LevelWorld(0) {}
};

} // namespace

TEST(Building, GenerateBaseStretchesOneBlock) {
    struct Case {
        float startY, endY;
        float centre, yScale, maxY;
    };
    // From -4 to 10 the block is 14 units long, so its y scale is 14 * 2.5 = 35 and its centre 3.
    // In the last row the midpoint would be -22.5, but -2.5 is expected, and maxY stays at 0
    // because an end of -20 does not raise it.
    const Case cases[] = {
        {-4, 10, 3, 35, 10},
        {7, 8, 7.5f, 2.5f, 8},
        // Below the ground the centre rule no longer gives the midpoint.
        {-25, -20, -2.5f, 12.5f, 0},
    };
    for (const Case& c : cases) {
        LevelWorld f(0);
        f.building().generateBase(c.startY, c.endY);
        auto blocks = f.placed("block");
        ASSERT_EQ(blocks.size(), 1u);
        Transform& t = blocks[0]->transform();
        EXPECT_EQ(t.position(), (Vec3{0, c.centre, 6})) << c.startY << ".." << c.endY;
        EXPECT_FLOAT_EQ(t.localScale().y, c.yScale);
        EXPECT_FLOAT_EQ(t.localScale().x, 2.5f);
        EXPECT_FLOAT_EQ(t.localScale().z, 2.5f) << "the template's depth is kept";
        EXPECT_FLOAT_EQ(f.building().maxY, c.maxY);
        EXPECT_EQ(f.level().blocks.size(), 1u);
    }
}

TEST_F(Primitives, PieceByPieceStacksUnitBlocks) {
    building().generateBasePieceByPiece(-4, 10, 1.5f);
    std::vector<float> expected;
    // The end is exclusive: from -4 to 10 the last block is centred at 9, which makes 14 blocks.
    // maxY then lies half a unit above that last centre, at 9.5, not at the 10 that was asked for.
    for (int y = -4; y <= 9; ++y) expected.push_back(float(y));
    EXPECT_EQ(ys("block"), expected);
    EXPECT_FLOAT_EQ(building().maxY, 9.5f);
    EXPECT_FLOAT_EQ(placed("block")[0]->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(placed("block")[0]->transform().localScale().y, 2.5f);
    EXPECT_EQ(level().blocks.size(), 14u);
}

TEST_F(Primitives, MovingBaseCarriesItsPieces) {
    building().generateMovingBase(16, 20, 0.5f, 4, 12);
    // The second mover has no length. It must still be placed, but without pieces, and must leave
    // maxY at 19.5, half a unit above the piece at 19.
    building().generateMovingBase(30, 30);
    auto movers = placed("movingBlock");
    ASSERT_EQ(movers.size(), 2u);
    auto* mb = movers[0]->getComponent<MoveBlock>();
    EXPECT_FLOAT_EQ(mb->offset, 0.5f);
    EXPECT_FLOAT_EQ(mb->xOffset, 4);
    EXPECT_FLOAT_EQ(mb->startY, 16);
    EXPECT_FLOAT_EQ(mb->endY, 20);
    EXPECT_EQ(ys("block"), (std::vector<float>{16, 17, 18, 19}));
    // Both calls are done by now, so this loop also shows that the second mover added no piece:
    // each block found must hang under the first. The 12 passed as the last argument becomes the x
    // scale of the piece.
    for (GameObject* piece : placed("block")) {
        EXPECT_EQ(piece->transform().parent(), &movers[0]->transform());
        EXPECT_EQ(piece->transform().localScale(), (Vec3{12, 2.5f, 2.5f}));
    }
    EXPECT_EQ(movers[1]->transform().childCount(), 0) << "startY = endY places an empty mover";
    EXPECT_FLOAT_EQ(building().maxY, 19.5f);
}

TEST_F(Primitives, MetalsAtFixedSpacing) {
    building().generateMetals(20, 40, 5, 5, 2);
    // The end of 40 is left out, so 20 to 40 in steps of 5 gives four pieces.
    EXPECT_EQ(ys("metal"), (std::vector<float>{20, 25, 30, 35}));
    EXPECT_EQ(placed("metal")[0]->transform().localScale(), (Vec3{3, 5, 3}));
    EXPECT_EQ(placed("metal")[0]->transform().position().z, 6);
    EXPECT_EQ(level().blocks.size(), 4u);
    EXPECT_FLOAT_EQ(building().maxY, 0) << "metal never raises the goal";
}

TEST_F(Primitives, DeadlyBlocksJoinTheListOnlyFromTheMix) {
    building().generateDeathMetal(30, 4);
    EXPECT_EQ(placed("deathMetal").size(), 1u);
    EXPECT_TRUE(level().blocks.empty());
    building().generateMetalsAndDeathMetals(0, 200, 1, 1, 1);
    // The one deadly block placed on its own above is taken off, which leaves the 200 pieces of
    // the mix, one for each unit from 0 to 200.
    size_t mixed = placed("metal").size() + placed("deathMetal").size() - 1;
    EXPECT_EQ(mixed, 200u);
    EXPECT_EQ(level().blocks.size(), 200u) << "metal and deadly blocks of the mix are both added";
    // How the mix divides is left open. Each kind only has to take more than a quarter of the 200
    // pieces.
    EXPECT_GT(placed("deathMetal").size(), 50u);
    EXPECT_GT(placed("metal").size(), 50u);
}

TEST_F(Primitives, TargetsCheckpointsAndDestructables) {
    building().generateTarget(20);
    // The range from 30 to 31 is too short for a second target, so this adds one at 30 to the
    // single one at 20.
    building().generateTargets(30, 31, 10, 20);
    building().generateCheckpoint(15);
    building().generateDestructables(25, 30);
    auto targets = placed("target");
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->transform().position(), (Vec3{0, 20, 3.45f}));
    EXPECT_EQ(targets[1]->transform().position(), (Vec3{0, 30, 3.45f}));
    ASSERT_EQ(placed("checkpoint").size(), 1u);
    EXPECT_EQ(placed("checkpoint")[0]->transform().position(), (Vec3{0, 15, 6}));
    // The two entries are the two targets. The destructables are placed by now as well and are
    // counted in a list of their own.
    EXPECT_EQ(level().blocks.size(), 2u) << "the checkpoint joins no list";
    // Spacing is 2 and the end of 30 is exclusive, so the last one stands at 29.
    EXPECT_EQ(ys("destructable"), (std::vector<float>{25, 27, 29}));
    EXPECT_EQ(level().destructables.size(), 3u);
    EXPECT_EQ(placed("destructable")[0]->transform().position().z, 1);
}

TEST(Building, BranchesNeedFourteenUnits) {
    struct Case {
        float height, offsetY;
        int level;
        std::vector<float> ys;
    };
    // Height and offset count together: 10 with an offset of 4 reaches the fourteen that 13 alone
    // misses, and the offset also lifts the branch from 3 to 7. Further branches follow every 9
    // units, so a height of 40 gives 3, 12 and 21.
    const Case cases[] = {
        {13, 0, 0, {}},
        {14, 0, 0, {3}},
        {10, 4, 0, {7}},
        {40, 0, 0, {3, 12, 21}},
    };
    for (const Case& c : cases) {
        LevelWorld f(c.level);
        Building& b = f.building();
        b.height = c.height;
        b.branchOffset = {0, c.offsetY, 0};
        b.branchx = 3;
        b.generateBranches();
        EXPECT_EQ(f.ys("branch[0]"), c.ys) << "height " << c.height << " offset " << c.offsetY;
        // Alternating sides can only be seen with two or more branches, and the indexing below
        // needs them to exist.
        if (c.ys.size() > 1) {
            auto br = f.placed("branch[0]");
            EXPECT_FLOAT_EQ(br[0]->transform().position().x, 3);
            EXPECT_FLOAT_EQ(br[1]->transform().position().x, -3) << "branches alternate sides";
        }
    }
}

TEST(Building, WhiteBranchesOnLaterLevels) {
    LevelWorld f(12);
    Building& b = f.building();
    // A height of 30 has room for exactly two branches, one for each side, so both rotations can
    // be checked.
    b.height = 30;
    b.branchx = 2;
    b.generateBranches();
    auto white = f.placed("branch[1]");
    ASSERT_EQ(white.size(), 2u);
    EXPECT_EQ(white[0]->getComponent<BranchBehaviour>()->color, Color::white());
    EXPECT_NEAR(white[0]->transform().eulerAngles().y, 180, 1e-3) << "turned on the right side";
    EXPECT_NEAR(white[1]->transform().eulerAngles().x, 90, 1e-3);
    // The white branches of the first call stay in the scene, but they were copied from branch[1],
    // so the count of branch[0] covers the second call alone.
    b.regularBranch = true;
    b.generateBranches();
    EXPECT_EQ(f.placed("branch[0]").size(), 2u) << "regularBranch keeps the normal branch";
    EXPECT_NE(f.placed("branch[0]")[0]->getComponent<BranchBehaviour>()->color, Color::white());
}

TEST_F(Primitives, ColumnsThatWouldNeverEndPlaceNothing) {
    test::LogCapture log;
    // Each call gets a spacing of zero or less, with which a column would never climb to its end
    // at 10. The six calls must return without placing anything and leave six log lines in all.
    building().generateMetals(0, 10, 0, 0, 1);
    building().generateMetalsAndDeathMetals(0, 10, -1, 2, 1);
    building().generateTargets(0, 10, 0, 1);
    building().generateMetalAndTargets(0, 10, 1, 0);
    building().generateObject(building().coinTemplate, 0, 10, 0, 0);
    building().generateMovingRings(0, 10, false, false, -3);
    EXPECT_TRUE(placed("metal").empty());
    EXPECT_TRUE(placed("target").empty());
    EXPECT_TRUE(placed("ringTemplate").empty());
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_TRUE(log.contains("generateMovingRings needs a positive step"));
}
