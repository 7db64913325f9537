// The skin shop through taps and drags on the real gameplay scene: the "skins" entry, the page
// prices, buying and selecting, the level rule, the developer's relock and the carousel.
#include <gtest/gtest.h>

#include "engine/app/app_info.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_picker.h"
#include "game/shop/star_party.h"
#include "game/economy/coin_text_appear.h"
#include "game/ui/game_view.h"
#include "game/ui/menu_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// Plays the skin shop by taps, drags and keys on level 1, and checks the stored "skins" entry, a
// comma-separated list of skin numbers, next to the live views. The fixture's start writes that
// entry and the coin record before the level opens, since the shop takes its skins from them.
// Tests then open the shop from the menu and buy, select or relock boxes, comparing the entry, the
// price and the boxes after each step. Coins are big integers, because prices grow tenfold and
// pass the range of 32 bits.
struct ShopFlow : ::testing::Test, test::GameInFolder {
    /// Opens the level with `coins` and the "skins" entry `entry` (none: a fresh install).
    void start(mpz_class coins = 0, const char* entry = nullptr, int skinID = 0) {
        // With no entry given the key is left untouched, which is what makes the start a fresh
        // install.
        if (entry) prefs->setString("skins", entry);
        GameData d = GameData::fresh();
        d.coins = coins;
        // The record holds the coins as a number and as decimal text, and both are set to the same
        // amount here.
        d.coinstring = coins.get_str();
        d.skinID = skinID;
        openAt(1, d);
        frames(2);
    }
    /// Opens the shop with the menu's button.
    void openShop() {
        GameObject* button = MenuView::instance->container->transform().find("shopButton") ?
            &MenuView::instance->container->transform().find("shopButton")->gameObject() : nullptr;
        // A fatal assertion only leaves this helper; the calling test goes on with its next line.
        ASSERT_TRUE(button);
        tap(*button);
        ASSERT_TRUE(shop().active);
    }
    ShopView& shop() { return *ShopView::instance; }
    SkinPicker& picker() { return *shop().picker; }
    // Searches the boxes of all the shop's pages by skin number. An unknown number throws, which
    // ends the test as failed.
    SkinBox& box(int id) {
        for (auto& g : shop().grids)
            for (auto& b : g->boxes)
                if (b->id == id) return *b;
        throw std::runtime_error("no box");
    }
    std::string entry() { return prefs->getString("skins"); }
    void buy() {
        tap(shop().unlockButton->gameObject());
        seconds(0.2f); // the purchase's pause before the box opens
    }
    int stars() { return int(engine.scene().findObjectsOfType<StarParticle>().size()); }
    /// A drag on the pages from the middle, `steps` moves of `dx` window pixels each.
    void drag(float dx, int steps) {
        // The number of moves sets the speed: -4 x 30 and -40 x 3 both cover 120 pixels, the
        // second in a tenth of the moves. The second of waiting at the end lets the carousel come
        // to rest.
        Vec2 at = picker().gameObject().getComponent<RectTransform>()->windowRect().center();
        press(at, PointerEvent::Type::Down);
        for (int i = 0; i < steps; ++i) {
            at.x += dx;
            press(at, PointerEvent::Type::Move);
        }
        press(at, PointerEvent::Type::Up);
        seconds(1);
    }
};

} // namespace

TEST_F(ShopFlow, AFreshInstallStoresThePlainBall) {
    start();
    // The entry did not exist before, so opening the level itself wrote skin 0.
    EXPECT_EQ(entry(), "0");
    EXPECT_EQ(shop().numActiveGrids, 1);
}

TEST_F(ShopFlow, PageZeroCostsTenTimesMoreEachTimeUntilItIsCompleteAndOpensTheNext) {
    start(100);
    openShop();
    EXPECT_EQ(shop().price, 100);
    EXPECT_TRUE(shop().unlockButton->interactable);
    buy();
    EXPECT_EQ(GameData::data.coins, 0) << "exactly the price leaves nothing";
    EXPECT_EQ(GameView::instance->coinTxt->text, CoinTextAppear::counterText(0)) << "the HUD's counter follows";
    EXPECT_EQ(entry(), "0,1") << "the first locked box, the cat";
    EXPECT_FALSE(box(1).locked);
    EXPECT_EQ(stars(), 20) << "a burst of stars round the box";
    EXPECT_EQ(shop().price, 1000);
    EXPECT_FALSE(shop().unlockButton->interactable) << "no coins left";

    // The coins are changed behind the shop's back, so OnChangeCoins has to be called for the
    // button to become usable again.
    GameData::data.coins = mpz_class("1000000000000");
    shop().OnChangeCoins();
    // Buys boxes 2 to 7 for 1,000 up to 100,000,000. Box 8 is left for the tap below, so the hint
    // must still be hidden here.
    for (int i = 0; i < 6; ++i) buy();
    EXPECT_FALSE(picker().hintBadge->activeSelf());
    // The last locked box opens at once, without the purchase's pause, and the hint starts.
    tap(shop().unlockButton->gameObject());
    EXPECT_FALSE(box(8).locked);
    EXPECT_FALSE(shop().unlockButton->gameObject().activeSelf()) << "nothing left to buy on the page";
    EXPECT_EQ(shop().numActiveGrids, 2);
    EXPECT_TRUE(picker().hintBadge->activeSelf());
    EXPECT_TRUE(picker().rightButton->gameObject().activeSelf());
    EXPECT_EQ(entry(), "0,1,2,3,4,5,6,7,8");
    mpz_class spent = mpz_class("1000000000000") - GameData::data.coins;
    EXPECT_EQ(spent, mpz_class("1111111000")) << "1,000 + 10,000 + ... + 1,000,000,000";

    // Reaching the new page ends the hint for good.
    tap(picker().rightButton->gameObject());
    seconds(1);
    EXPECT_EQ(shop().gridIndex, 1);
    EXPECT_TRUE(GameData::data.clickedToNewTier);
    EXPECT_FALSE(picker().hintBadge->activeSelf());
    // Page 1 with nothing bought on it starts at ten billion, shown abbreviated.
    EXPECT_EQ(shop().price, mpz_class("10000000000"));
    std::string shown = CoinNumberHandler::AbbreviateCoinValue(shop().price).coinText;
    // Ten billion written out has 11 digits, so anything shorter has been abbreviated.
    EXPECT_LT(shown.size(), 11u) << shown;
    EXPECT_NE(shop().unlockPriceLabel->text.find(shown), std::string::npos);
    shop().Hide();
    openShop();
    EXPECT_FALSE(picker().hintBadge->activeSelf()) << "the hint does not return";
}

TEST_F(ShopFlow, TappingAnUnlockedSkinWearsItAtOnce) {
    start(0, "0,2");
    openShop();
    tap(box(2).gameObject());
    EXPECT_EQ(GameData::data.skinID, 2);
    // The record changes with the tap; the frames give the ball time to put the skin on.
    frames(2);
    ASSERT_TRUE(BallScript::ball);
    EXPECT_EQ(BallScript::ball->skin->skin, Skin::Fox);
    EXPECT_TRUE(box(2).selected);
    tap(box(3).gameObject());
    EXPECT_EQ(GameData::data.skinID, 2) << "a locked box does nothing";
}

TEST_F(ShopFlow, TheLevelRuleOfItsCohortAddsTheScoutAtLevelFiftyEvenTwice) {
    start();
    GameBehaviour::gb->level().cohort = "AdditionSkins02";
    GameData::data.level = 50;
    GameBehaviour::gb->onLevelFinished();
    EXPECT_EQ(entry(), "0,34");
    // A second finish at the same level appends the number again: the entry is a list that may
    // hold duplicates, not a set.
    GameBehaviour::gb->onLevelFinished();
    EXPECT_EQ(entry(), "0,34,34");
    // The cohort still matches here, so only the level keeps the skin out.
    GameData::data.level = 49;
    GameBehaviour::gb->onLevelFinished();
    GameBehaviour::gb->level().cohort = "Default";
    GameData::data.level = 100;
    GameBehaviour::gb->onLevelFinished();
    EXPECT_EQ(entry(), "0,34,34") << "other levels and other cohorts add nothing";
}

TEST_F(ShopFlow, RelockingTheSelectedKnightWithLeftAltSelectsTheCat) {
    engine.service<AppInfo>()->setDevelopmentBuild(true);
    start(0, "0,1,31", 31);
    openShop();
    // The key goes down one frame before the tap, so it already counts as held when the box is
    // tapped. It is not released, which makes later taps in the same test relocks too.
    engine.input().queueKey(Key::LeftAlt, true);
    frames(1);
    tap(box(31).gameObject());
    EXPECT_EQ(entry(), "0,1");
    // The worn skin has just left the list, so the selection has to move to one that is still
    // owned: "0,1,31" becomes "0,1" and skin 1 is worn.
    EXPECT_EQ(GameData::data.skinID, 1);
    EXPECT_TRUE(box(31).locked);
}

TEST_F(ShopFlow, AMalformedEntryLoadsWhatItCanAndSaysWhatItLeftOut) {
    // Mixes empty items, a word, a negative number, one too large for 64 bits, and 77, which reads
    // as a number but is still left out. The good items keep their order, and each rejected text
    // is quoted in the log.
    start(0, "0,,5,cat,-3,99999999999999999999,77,12,", 5);
    EXPECT_EQ(shop().skins, (std::vector<int>{0, 5, 12}));
    EXPECT_TRUE(log.contains("\"cat\""));
    EXPECT_TRUE(log.contains("\"-3\""));
    EXPECT_TRUE(log.contains("\"99999999999999999999\""));
    EXPECT_TRUE(log.contains("\"77\""));
    openShop();
    EXPECT_FALSE(box(5).locked);
    EXPECT_FALSE(box(12).locked);
    EXPECT_TRUE(box(5).selected);
}

TEST_F(ShopFlow, WithOnePageOpenTheCarouselStaysPut) {
    start();
    openShop();
    EXPECT_FALSE(picker().rightButton->gameObject().activeSelf());
    float x = picker().rTRN->anchoredPosition.x;
    drag(-60, 6);
    // Compared exactly, since even a small leftover shift after a drag of 360 pixels would mean
    // that the page had moved.
    EXPECT_EQ(picker().rTRN->anchoredPosition.x, x);
    EXPECT_EQ(shop().gridIndex, 0);
}

TEST_F(ShopFlow, AFlickComesToRestWhereItsSpeedProjects) {
    struct Case {
        float dx;
        int steps, page;
    };
    // The same distance slowly stays; quickly, the projected rest (13 x the speed) carries on.
    for (Case c : {Case{-4, 30, 0}, Case{-40, 3, 1}, Case{-150, 3, 2}}) {
        // Skins 0 to 17 fill two pages of nine, which opens the third. Each case starts from a
        // newly opened level, so no page position carries over.
        start(0, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17");
        openShop();
        ASSERT_EQ(shop().numActiveGrids, 3);
        drag(c.dx, c.steps);
        EXPECT_EQ(shop().gridIndex, c.page) << c.dx << " x " << c.steps;
        shop().Hide();
    }
}

TEST_F(ShopFlow, ARelockTakesAwayOneCopyOfASkinListedTwice) {
    engine.service<AppInfo>()->setDevelopmentBuild(true);
    start(0, "0,1");
    // UnlockSkin appends without looking for the number first, which gives the doubled entry this
    // test needs.
    shop().UnlockSkin(1); // the developer menu's skin grid, picked again
    EXPECT_EQ(entry(), "0,1,1");
    openShop();
    engine.input().queueKey(Key::LeftAlt, true);
    frames(1);
    // Each tap with the key held removes one copy. The box locks only when no copy is left:
    // "0,1,1" to "0,1" stays open, "0,1" to "0" locks.
    tap(box(1).gameObject());
    EXPECT_EQ(entry(), "0,1");
    EXPECT_FALSE(box(1).locked) << "one copy is left";
    tap(box(1).gameObject());
    EXPECT_EQ(entry(), "0");
    EXPECT_TRUE(box(1).locked);
}

TEST_F(ShopFlow, EachPurchaseSoundsAnotherClipThanTheLastAndASingleClipStillPlays) {
    // More than enough for the three purchases, which cost 100, 1,000 and 10,000.
    start(mpz_class("1000000000"));
    openShop();
    buy();
    auto first = shop().audioSource->clip;
    ASSERT_TRUE(first);
    buy();
    EXPECT_NE(shop().audioSource->clip, first);
    shop().audioClips = {first, first}; // no second clip to change to: the choice still ends
    buy();
    EXPECT_EQ(shop().audioSource->clip, first);
    EXPECT_EQ(entry(), "0,1,2,3");
}

TEST_F(ShopFlow, TheMenusBadgeShowsWhileTheNextSkinIsAffordable) {
    // One coin below the first price and exactly at it, so the comparison must include equality.
    // The order matters: the loop leaves the level with 100 coins open, and the purchase after it
    // spends them.
    for (int coins : {99, 100}) {
        start(coins);
        EXPECT_EQ(shop().StoreAlert->activeSelf(), coins >= 100) << coins;
    }
    openShop();
    buy();
    EXPECT_FALSE(shop().StoreAlert->activeSelf()) << "the next one costs 1,000";
}
