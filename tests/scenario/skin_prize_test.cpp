// The bonus crates' skin prize, switched on as --bonus-skin does: the poke reveals a locked skin
// rising and turning where the crate was, pays no coins, and the skin is the player's 0.5 s later.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/economy/bonus_crates.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_prize.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct SkinPrize : ::testing::Test, test::GameInFolder {
    BonusCrateMovement* ring = nullptr;
    void open(const char* entry, bool on = true) {
        // The switch is set before openAt because the crates decide while the bonus level is being
        // set up whether they hold a skin. The skins entry is needed by then too, since the prize
        // is picked from the locked ones.
        engine.setService(std::make_shared<SkinPrizeSwitch>(SkinPrizeSwitch{on}));
        prefs->setString("skins", entry);
        openAt(4, GameData::fresh(), "Bonus_New");
        frames(2);
        ring = GameBehaviour::gb->level().bonusCrates.get();
        ASSERT_NE(ring, nullptr);
    }
    int activeCoins() {
        int n = 0;
        // Empty slots are skipped by the null check, and each active coin adds 1.
        for (auto& c : ring->coins) n += c && c->activeSelf();
        return n;
    }
};

} // namespace

TEST_F(SkinPrize, ThePokeRevealsALockedSkinAndTheShopKeepsItHalfASecondLater) {
    open("0,1,2");
    ASSERT_TRUE(ring->unlockSkin);
    GameObject* holder = ring->skinHolder.get();
    ASSERT_TRUE(holder);
    // Remembered before the poke, because the checks below compare the stored skins and the shop
    // with this id.
    int prize = ShopView::instance->candidateBonusSkin;
    EXPECT_FALSE(ShopView::instance->isUnlocked(prize)) << "the prize is a locked skin";
    EXPECT_FLOAT_EQ(holder->transform().localScale().x, 0) << "hidden until the poke";
    BallScript* ball = BallScript::ball.get();
    EXPECT_TRUE(ball && ball->gameObject().activeInHierarchy()) << "the display ball is not the game's ball";

    // A copy of the position, so the rise is measured from where the crate stood before the hit.
    Vec3 crate = ring->crates[0]->transform().position();
    ring->hit(*ring->crates[0]);
    // Long enough for the growth from 0 to 2, the rise of one unit and the unlock after half a
    // second, all of which are checked next.
    frames(60);
    EXPECT_NEAR(holder->transform().localScale().x, 2, 1e-4f) << "grown to twice its size";
    EXPECT_NEAR(holder->transform().position().y, crate.y + 1, 1e-3f) << "risen one unit";
    bool stickShown = false;
    // Looks through everything under the holder. The |= keeps a find from being overwritten by the
    // objects visited after it.
    holder->visit([&](GameObject& g) {
        stickShown |= g.name() == "cylinder" && g.activeInHierarchy();
        return true;
    });
    EXPECT_FALSE(stickShown) << "the prize is the ball's body, without its stick";
    EXPECT_EQ(prefs->getString("skins"), "0,1,2," + std::to_string(prize));
    EXPECT_EQ(activeCoins(), 0);
    // By now the game has gone on to the main scene by itself, so the last checks use the static
    // record and shop and no longer touch ring or holder.
    seconds(2);
    EXPECT_EQ(engine.scene().name(), "main");
    EXPECT_EQ(GameData::data.coins, 0) << "no coins for a skin";
    EXPECT_TRUE(ShopView::instance->isUnlocked(prize));
}

TEST_F(SkinPrize, WithEverySkinUnlockedOrTheSwitchOffTheCratesPayCoins) {
    std::string all;
    // Gives "0,1,2" and so on up to the last id, with a comma before each id but the first.
    for (int id = 0; id < kSkinCount; ++id) all += (id ? "," : "") + std::to_string(id);
    for (bool on : {true, false}) {
        // Each pass has a single reason to pay coins: first the switch is on but no skin is left
        // to win, then nearly every skin is locked but the switch is off.
        open(on ? all.c_str() : "0", on);
        EXPECT_FALSE(ring->unlockSkin);
        ring->hit(*ring->crates[0]);
        frames(10);
        EXPECT_GT(activeCoins(), 0);
    }
}
