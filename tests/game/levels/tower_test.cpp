/*
 * Builds towers from short hand-made block sequences and checks heights, parents and crate links,
 * then checks random level generation and the template cache. A pack holds the sequences, a level
 * lists them by index, and BuildTower stacks them upwards from y -4.5. The tower reads the pack
 * through a pointer, so that pointer has to be set before it builds or generates. The cohort set
 * through Quorbit is shared beyond one world, which is why the test that changes it also resets
 * it.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "game/levels/level_random.h"
#include "game/levels/template_manager.h"
#include "game/levels/tower.h"
#include "game/objects/crate_behaviour.h"
#include "game/services/quorbit.h"
#include "level_fixture.h"

using namespace bb;
using bb::test::LevelWorld;

namespace {

Block block(BlockType t, int repeat = 1, float size = 1) {
    Block b(t);
    b.repeatNum = repeat;
    b.size = size;
    return b;
}

// Difficulty and probability matter only to the random generator: a sequence can be drawn when 2 x
// difficulty x difficulty is below the level number, and probability is its weight. Tests that
// list their indices themselves keep the defaults.
BlockSequence sequence(std::vector<Block> blocks, float difficulty = 0, float probability = 1) {
    BlockSequence s;
    s.blockList = std::move(blocks);
    s.difficulty = difficulty;
    s.probability = probability;
    return s;
}

struct TowerWorld : ::testing::Test, LevelWorld {
    LevelPack pack;
    // TEST_F can only default-construct the fixture, so its tests run at level 2; a test that
    // needs an odd level makes its own LevelWorld.
    explicit TowerWorld(int level = 2) : LevelWorld(level, std::string("LevelGTest")) {}
    // Sets the pack pointer on each call, so no test can reach the tower without it. The fixture
    // owns the pack, and a sequenceList assigned later is still seen.
    Tower& tower() {
        Tower& t = built->tower;
        t.pack = &pack;
        return t;
    }
    void build(std::vector<int32_t> sequences) {
        Level l;
        l.sequences = std::move(sequences);
        tower().BuildTower(l);
    }
};

} // namespace

TEST_F(TowerWorld, MetalStandsBesideTheBlockAboveIt) {
    pack.sequenceList = {sequence({block(BlockType::BaseBlock, 3), block(BlockType::Metal), block(BlockType::BaseBlock, 2)})};
    build({0});
    // Five base blocks of height 1 on a start of -4.5 give 0.5; the metal adds nothing to the
    // height.
    EXPECT_FLOAT_EQ(tower().towerHeight, 0.5f);
    EXPECT_FLOAT_EQ(gb().goalY, 0.5f);
    EXPECT_EQ(ys("BaseBlock"), (std::vector<float>{-4.5f, -3.5f, -2.5f, -1.5f, -0.5f}));
    EXPECT_EQ(ys("Metal"), (std::vector<float>{-1.5f})) << "beside the fourth block";
}

TEST_F(TowerWorld, BlocksAboveACrateRunRideItsDropTower) {
    pack.sequenceList = {sequence({block(BlockType::Crate, 2), block(BlockType::BaseBlock, 3)})};
    build({0});
    // A crate is 5 tall, so two of them fill -4.5 to 5.5, and the drop tower begins there.
    EXPECT_EQ(ys("Crate"), (std::vector<float>{-4.5f, 0.5f}));
    auto towers = placed("dropTowerTemplate");
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->name(), "DropTower 1");
    EXPECT_FLOAT_EQ(towers[0]->transform().position().y, 5.5f);
    auto blocks = placed("BaseBlock");
    ASSERT_EQ(blocks.size(), 3u);
    for (GameObject* b : blocks) EXPECT_EQ(b->transform().parent(), &towers[0]->transform());
    EXPECT_FLOAT_EQ(blocks[0]->transform().position().y, 5.5f);
    auto crates = placed("Crate");
    auto* lower = crates[0]->getComponent<CrateBehaviour>();
    auto* upper = crates[1]->getComponent<CrateBehaviour>();
    // The links run both ways through the stack: lower crate, upper crate, then the tower's body.
    // Breaking a crate follows them upwards to release what stands on it.
    EXPECT_EQ(lower->aboveBody.get(), crates[1]->getComponent<Rigidbody>());
    EXPECT_EQ(upper->belowCrate.get(), lower);
    EXPECT_EQ(upper->aboveBody.get(), towers[0]->getComponent<Rigidbody>());
    EXPECT_EQ(gb().goal->transform().parent(), &towers[0]->transform()) << "the goal falls with the top tower";
    auto* towerBody = towers[0]->getComponent<Rigidbody>();
    EXPECT_TRUE(towerBody->isKinematic()) << "held still until a crate under it breaks";
    lower->destruct();
    EXPECT_FALSE(crates[1]->getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(towerBody->isKinematic()) << "everything above the broken crate comes loose";
    EXPECT_EQ(upper->belowCrate.get(), nullptr);
}

TEST_F(TowerWorld, ALevelEndingInACrateGetsItsFirstSequenceOnTop) {
    pack.sequenceList = {sequence({block(BlockType::BaseBlock, 2)}), sequence({block(BlockType::Crate)})};
    build({0, 1});
    // Two blocks end at -2.5 and the crate fills the next 5 up to 2.5. The first sequence is then
    // laid again at 2.5 and 3.5, so the tower does not end on a bare crate.
    EXPECT_EQ(ys("BaseBlock"), (std::vector<float>{-4.5f, -3.5f, 2.5f, 3.5f}));
    EXPECT_FLOAT_EQ(tower().towerHeight, 4.5f);
    EXPECT_EQ(placed("dropTowerTemplate").size(), 1u);
}

TEST_F(TowerWorld, EvenLevelsHideTheChest) {
    pack.sequenceList = {sequence({block(BlockType::BaseBlock, 4)})};
    build({0});
    EXPECT_TRUE(gb().chestCoins.empty());
    ASSERT_TRUE(gb().theChest);
    EXPECT_FALSE(gb().theChest->activeSelf());
    EXPECT_FALSE(tower().giftPlatform->activeSelf());
    EXPECT_TRUE(gb().blocks.empty()) << "a level that does not fall keeps no blocks";
}

TEST(Tower, OddLevelsGetChestCoins) {
    LevelWorld w(7, std::string("LevelGTest"));
    LevelPack pack;
    pack.sequenceList = {sequence({block(BlockType::BaseBlock, 4)})};
    Tower& t = w.built->tower;
    t.pack = &pack;
    Level l;
    l.sequences = {0};
    t.BuildTower(l);
    size_t n = w.gb().chestCoins.size();
    EXPECT_GE(n, 5u);
    // Integer division makes 7 / 5 = 1, so the count lies between 5 and 10.
    EXPECT_LT(n, size_t(7 / 5 + 10));
    EXPECT_TRUE(w.gb().theChest->activeSelf());
    for (const Ref<GameObject>& c : w.gb().chestCoins) EXPECT_EQ(c->transform().parent(), &w.gb().theChest->transform());
}

// The crate, gap and checkpoint sequences weigh 5 against 1 for the plain one. If the boss level
// failed to exclude them, they would almost surely turn up in its list.
TEST_F(TowerWorld, RandomTowers) {
    pack.sequenceList = {sequence({block(BlockType::BaseBlock, 5)}, 3), sequence({block(BlockType::BaseBlock, 7)}, 3),
                         sequence({block(BlockType::Crate)}, 0, 5), sequence({block(BlockType::Gap), block(BlockType::BaseBlock)}, 0, 5),
                         sequence({block(BlockType::Checkpoint), block(BlockType::BaseBlock)}, 0, 5),
                         sequence({block(BlockType::BaseBlock, 3)}, 1, 1)};
    // Level 10: 2 x 3 x 3 = 18 is not below 10, so only the easy ones draw.
    Level ten = tower().GenerateRandomTower(10, 10);
    EXPECT_EQ(ten.sequences.front(), 0);
    EXPECT_FALSE(ten.bossLevel);
    for (int32_t i : ten.sequences) EXPECT_NE(i, 1);

    Level nine = tower().GenerateRandomTower(9, 9);
    EXPECT_TRUE(nine.bossLevel);
    EXPECT_TRUE(nine.fallingLevel);
    ASSERT_GT(nine.sequences.size(), 1u);
    for (size_t k = 1; k < nine.sequences.size(); ++k) EXPECT_EQ(nine.sequences[k], 5) << "no crates, gaps or checkpoints";

    // Another seed and the draws made for level 9 lie between the two runs, so equal lists show
    // that the result does not depend on the state the generator was left in.
    levelRandom().setSeed(99);
    Level again = tower().GenerateRandomTower(10, 10);
    EXPECT_EQ(again.sequences, ten.sequences) << "the same number and seed give the same sequences";

    Level bonus = tower().GenerateRandomTower(14, 14);
    EXPECT_TRUE(bonus.bonusLevel);
    EXPECT_EQ(bonus.sequences, (std::vector<int32_t>{0}));
}

TEST_F(TowerWorld, NothingWeightedRepeatsTheFirstSequence) {
    pack.sequenceList = {sequence({block(BlockType::BaseBlock, 5)}, 3), sequence({block(BlockType::BaseBlock, 2)}, 3)};
    Level l = tower().GenerateRandomTower(10, 10);
    for (int32_t i : l.sequences) EXPECT_EQ(i, 0);
    // The target is 132 to 257 above -4.5; each copy adds 5, and the first is not counted.
    EXPECT_GE(l.sequences.size(), 28u);
    EXPECT_LE(l.sequences.size(), 54u);
    EXPECT_EQ(tower().GetSequenceIndexWithWeightedRandom(0), 0);
}

TEST(TemplateManager, CachesByFolderQualifiedName) {
    // Counts the loads that get past the cache and passes each one on to the real loader.
    struct Counting : TemplateManager {
        int loads = 0;
        const Template* LoadTemplate(const std::string& path) override {
            ++loads;
            return TemplateManager::LoadTemplate(path);
        }
    };
    LevelWorld w;
    auto& m = w.scene().createObject("m").addComponent<Counting>();
    const Template* metal = m.getTemplate("Metal");
    ASSERT_TRUE(metal);
    EXPECT_EQ(m.getTemplate("Metal"), metal);
    EXPECT_EQ(m.loads, 1);
    EXPECT_FALSE(m.getTemplate("Lava"));
    EXPECT_FALSE(m.getTemplate("Lava"));
    EXPECT_EQ(m.loads, 3) << "a miss is tried again";
    m.unloadTemplates({"Metal"});
    // The cache key includes the folder, so unloading by the name given to getTemplate leaves the
    // entry in place.
    EXPECT_EQ(m.templates.count("Parts/Metal"), 1u) << "a plain name removes nothing";
    m.unloadTemplates({"Parts/Metal"});
    EXPECT_TRUE(m.templates.empty());
    EXPECT_EQ(TemplateManager::instance.get(), &m);
}

TEST(TemplateManager, TheEdgyTowerLooksInItsOwnFolder) {
    for (const char* cohort : {"LevelG1EdgyTower", "LevelG1"}) {
        // The cohort is set before the world and the manager exist, and a frame runs before the
        // first lookup, so the folder is already chosen when Metal is requested.
        Quorbit::configure({std::string(cohort), VideoMode::Complete, ""});
        LevelWorld w;
        auto& m = w.scene().createObject("m").addComponent<TemplateManager>();
        w.engine.frame(1.0f / 60);
        const Template* metal = m.getTemplate("Metal");
        ASSERT_TRUE(metal);
        std::string folder = std::string(cohort) == "LevelG1" ? "Parts" : "EdgyParts";
        EXPECT_EQ(m.blocksFolder, folder);
        EXPECT_EQ(metal, w.engine.resources().findTemplate(folder + "/Metal"));
    }
    Quorbit::reset();
}
