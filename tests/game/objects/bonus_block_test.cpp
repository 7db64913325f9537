// The bonus column in the real gameplay scene: what the blocks show, and what the last poke on
// one of them makes and pays.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/coin_text_appear.h"
#include "game/economy/reward_stage.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/bonus_block.h"
#include "game/objects/level_templates.h"
#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"
#include "game/services/quorbit.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// Runs the real game, so blocks get their values from the level they start in. Tests that need an
// exact payout overwrite that value just before the poke.
struct BonusColumn : ::testing::Test, test::GameInFolder {
    void startLevel(int level) {
        openAt(level);
        frames(2);
    }
    Scene& scene() { return engine.scene(); }
    GameBehaviour& gb() { return *GameBehaviour::gb; }
    std::vector<BonusBlock*> blocks() { return scene().findObjectsOfType<BonusBlock>(); }
    // Takes the last block in the scene's search order as the top one; the column must not be
    // empty.
    BonusBlock& topBlock() { return *blocks().back(); }
    /// A poke on the block with `value` coins in it.
    int poke(BonusBlock& block, const mpz_class& value) {
        block.numCoinsBigInt = value;
        // The poke is given the cube, the part that gets struck, and finds the block from it. It
        // returns the number of coins made, 0 when there are none.
        return pokeBonusBlock(*block.cube);
    }
    std::vector<Animator*> coinMachines() {
        std::vector<Animator*> out;
        for (const Ref<GameObject>& c : gb().coins)
            if (c) out.push_back(c->getComponent<Animator>());
        return out;
    }
    /// Long enough for every coin to pop and reach the counter.
    void letCoinsLand() { frames(120); }
};

} // namespace

// The coin count alone decides on SSS, from 99 up, whatever the value. Otherwise the value is
// shown, and shortening cuts instead of rounding: 1234567 becomes 1,234K, while 25000 is still
// written in full.
TEST(BonusBlockLabel, ShowsTheAbbreviatedValueOrSSS) {
    struct Case {
        int numCoins;
        long value;
        const char* text;
    };
    for (Case c : {Case{100, 100, "SSS"}, Case{99, 99, "SSS"}, Case{98, 98, "98"}, Case{5, 190, "190"},
                   Case{10, 1234567, "1,234K"}, Case{25, 25000, "25,000"}})
        EXPECT_EQ(BonusBlock::labelText(c.numCoins, c.value), c.text) << c.numCoins;
}

TEST_F(BonusColumn, BlocksTakeTheirValueAtTheLevelAndPaintIt) {
    startLevel(20); // floor(1.2^20) = 38
    ASSERT_FALSE(blocks().empty());
    for (BonusBlock* b : blocks()) {
        // A block with no coin count is worth one coin at the level's rate, 38; one with 5 is
        // worth 5 x 38 = 190.
        mpz_class expected = b->numCoins == 0 ? mpz_class(38) : mpz_class(b->numCoins) * 38;
        EXPECT_EQ(b->numCoinsBigInt, expected);
        auto* label = b->txt->getComponent<MeshRenderer>();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->mesh, nullptr);
        EXPECT_FALSE(label->mesh->positions.empty());
        EXPECT_EQ(label->material()->color, b->numCoins >= 99 ? Color::rgb8(255, 0, 0) : Color::white());
        EXPECT_EQ(b->cube->getComponent<MeshRenderer>()->tint, b->blockColor);
        // The label stays inside the face: 4.8 wide, 1.8 x the cube's height scale tall.
        Bounds box = label->mesh->bounds();
        EXPECT_LE(box.size().x, 4.8f + 1e-4f);
        EXPECT_LE(box.size().y, 1.8f * b->cube->transform().localScale().y + 1e-4f);
    }
}

TEST_F(BonusColumn, AHundredCoinBlockReadsSSSInRed) {
    startLevel(0);
    const Template* t = engine.resources().findTemplate(level_templates::path("bonusBlockTemplate"));
    ASSERT_NE(t, nullptr);
    GameObject* go = scene().instantiate(*t, {0, 300, 6}, Quat::identity());
    auto* block = go->getComponent<BonusBlock>();
    // The count has to be set before the first frame, since the block works out its value when it
    // starts. At level 0 the rate is 1.2^0 = 1, so 100 coins stay 100.
    block->numCoins = 100;
    frames(1);
    EXPECT_EQ(block->numCoinsBigInt, 100);
    EXPECT_EQ(block->txt->getComponent<MeshRenderer>()->material()->color, Color::rgb8(255, 0, 0));
    EXPECT_EQ(BonusBlock::bb.get(), block) << "the latest block to start";
}

// The value is split into 625 + 15 x 25 = 1000, hence sixteen coins. The worths must add up
// exactly, because the counter receives the sum of what the coins pay.
TEST_F(BonusColumn, ALastPokeOfAThousandMakesSixteenCoinsThatPayItOnce) {
    startLevel(0);
    BonusBlock& block = topBlock();
    ASSERT_EQ(poke(block, 1000), 16);
    // The block itself is remembered, not the cube that was poked.
    EXPECT_EQ(gb().lastPokedObj.get(), &block.gameObject());
    ASSERT_EQ(gb().coins.size(), 16u);
    Vec3 at = block.transform().position();
    std::vector<Animator*> machines = coinMachines();
    EXPECT_FLOAT_EQ(machines[0]->getFloat("worth"), 625);
    EXPECT_FLOAT_EQ(gb().coins[0]->transform().position().z, at.z - 3.5f)
        << "the largest entry nearest the viewer";
    // machines and coins share an index here, which holds only while none of the coins has been
    // destroyed, as coinMachines skips empty references.
    for (size_t i = 1; i < machines.size(); ++i) {
        EXPECT_FLOAT_EQ(machines[i]->getFloat("worth"), 25);
        EXPECT_FLOAT_EQ(gb().coins[i]->transform().position().z, at.z - 1.75f);
    }
    for (Animator* a : machines)
        EXPECT_TRUE(a->getBool("pop")) << "popped by the poke";

    letCoinsLand();
    EXPECT_EQ(GameData::data.levelCoins, 1000);
    for (const Ref<GameObject>& c : gb().coins)
        EXPECT_FALSE(c->activeSelf()) << "at the counter";
    // The end screen sends every coin to the counter again: nothing is paid twice.
    for (Animator* a : machines)
        a->setTrigger("collect");
    letCoinsLand();
    EXPECT_EQ(GameData::data.levelCoins, 1000);
}

// Thirty digits are far more than a float or a 64-bit integer can hold exactly, so an equal total
// needs big integers all the way from the split to the payment.
TEST_F(BonusColumn, AHugeBurstMakesTwentyFiveCoinsAndPaysEveryCoinOfIt) {
    startLevel(0);
    mpz_class value("987654321098765432109876543210");
    ASSERT_EQ(poke(topBlock(), value), 25);
    letCoinsLand();
    EXPECT_EQ(GameData::data.levelCoins, value);
}

TEST_F(BonusColumn, CoinsCollectedBeforeTheyPopStillPayOnce) {
    startLevel(0);
    mpz_class value = 30;
    std::vector<Ref<GameObject>> coins = BonusBlock::GenerateCoins(nullptr, {0, 50, 6}, value, true);
    ASSERT_EQ(coins.size(), 6u);
    // The collect trigger is set before any frame has run, so the coins are sent off without first
    // going through their pop.
    for (const Ref<GameObject>& c : coins)
        c->getComponent<Animator>()->setTrigger("collect");
    letCoinsLand();
    EXPECT_EQ(GameData::data.levelCoins, 30);
}

// Both the block's flag and the exact cohort name are needed to leave for the bonus level, and
// then no coins are made. The flag stays set for the second poke, so only the name differs.
TEST_F(BonusColumn, TheBonusLevelGroupGoesToTheBonusLevelInstead) {
    startLevel(0);
    BonusBlock& block = topBlock();
    block.isBonusLevel = true;
    gb().cohort = "BonusLevelFromPoke";
    EXPECT_EQ(poke(block, 100), 0);
    EXPECT_TRUE(GameData::data.goToBonusLevel);
    EXPECT_TRUE(gb().coins.empty());

    // Cleared by hand because the first poke set it; otherwise the last check would see the old
    // value.
    GameData::data.goToBonusLevel = false;
    gb().cohort = "BonusLevelFromPokeB"; // the name must match exactly
    EXPECT_EQ(poke(block, 100), 4);
    EXPECT_FALSE(GameData::data.goToBonusLevel);
}

TEST_F(BonusColumn, APokeOnAnythingElseMakesNoCoins) {
    startLevel(0);
    GameObject& plain = scene().createObject("plain");
    EXPECT_EQ(pokeBonusBlock(plain), 0);
    EXPECT_FALSE(gb().lastPokedObj);
    EXPECT_EQ(poke(topBlock(), 0), 0) << "nothing to pay, nothing made";
}

TEST_F(BonusColumn, ABlockWithoutThreeCoinTemplatesLogsAndMakesNothing) {
    startLevel(0);
    BonusBlock& block = topBlock();
    block.rewardTemplates.resize(2);
    // GenerateCoins is static and is handed no block, so the templates come through the shared bb
    // pointer. It has to point at the block whose list was cut to two.
    BonusBlock::bb = &block;
    EXPECT_TRUE(BonusBlock::GenerateCoins(nullptr, {0, 50, 6}, mpz_class(100), false).empty());
    EXPECT_TRUE(log.contains("three coin templates"));
}

TEST_F(BonusColumn, CoinsAimAtTheCountersLeftEdgeHalfWayDownElseTheTopRightCorner) {
    startLevel(0);
    RewardStage& rewards = scene().system<RewardStage>();
    // With no counter to aim at, the point falls back to fixed fractions of the screen, 0.84 of
    // the width and 0.955 of the height, with y measured upwards.
    CoinTextAppear::counter.reset(); // without the HUD's counter
    std::optional<Vec2> corner = rewards.counterPoint();
    ASSERT_TRUE(corner);
    Screen screen = engine.input().screen();
    EXPECT_NEAR(corner->x, 0.84f * float(screen.width), 1);
    EXPECT_NEAR(corner->y, 0.955f * float(screen.height), 1);

    createCanvas(scene());
    GameObject& txt = createUiObject(scene(), "coinTxt", &scene().find("Canvas")->transform());
    auto& rect = *txt.getComponent<RectTransform>();
    // Anchors and pivot at the top right make the pivot the box's top right corner. The left edge
    // is then one width to the left, and the middle half a height down.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.sizeDelta = {300, 100};
    CoinTextAppear::counter = &txt.addComponent<Animator>();
    frames(1);
    Vec2 pivot = rect.windowPivot();
    Rect box = rect.windowRect();
    std::optional<Vec2> p = rewards.counterPoint();
    ASSERT_TRUE(p);
    // The size is read from the window rectangle, not from sizeDelta, so the check also holds when
    // the canvas is scaled.
    EXPECT_NEAR(p->x, pivot.x - box.width, 1e-3f);
    EXPECT_NEAR(p->y, pivot.y - box.height / 2, 1e-3f);
}
