// The shop tutorial through taps on the real gameplay scene: when it starts, how each stage waits
// for its own button, the stick held meanwhile, and how it resumes and ends for good.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/records/game_data.h"
#include "game/shop/shop_tutorial_view.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_picker.h"
#include "game/ui/localization.h"
#include "game/ui/menu_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct ShopTutorial : ::testing::Test, test::GameInFolder {
    // Opens level 1 with this purse and these owned skins. The skins entry is written before
    // openAt so that the shop and the tutorial already find it while the level is being set up.
    // The default "0" is a player with only the plain ball.
    void start(int coins, const char* entry = "0") {
        prefs->setString("skins", entry);
        GameData d = GameData::fresh();
        d.coins = coins;
        d.coinstring = std::to_string(coins);
        openAt(1, d);
        frames(2);
    }
    /// The stage on screen now: its caption's text, or "" when none is.
    std::string shownCaption() {
        // Views that are inactive, themselves or through a parent, are passed over, so the first
        // one on screen gives the text.
        for (ShopTutorialView* v : engine.scene().findObjectsOfType<ShopTutorialView>())
            if (v->gameObject().activeInHierarchy())
                if (Transform* t = v->transform().find("caption/text")) return t->gameObject().getComponent<Text>()->text;
        return "";
    }
    GameObject& menuShopButton() { return MenuView::instance->container->transform().find("shopButton")->gameObject(); }
    ShopView& shop() { return *ShopView::instance; }
    // Drags 300 pixels from p, holds for two frames, lets go, and then asks the stage whether play
    // has started. A drag that is taken changes the level's state, so the tests call start() again
    // before they check anything else.
    bool stickTakesADrag() {
        Vec2 p{540, 1000};
        press(p, PointerEvent::Type::Down);
        press({p.x, p.y - 300}, PointerEvent::Type::Move);
        frames(2);
        press({p.x, p.y - 300}, PointerEvent::Type::Up);
        frames(10);
        return engine.scene().findSystem<BallStage>()->started;
    }
};

} // namespace

TEST_F(ShopTutorial, LeadsFromTheMenuThroughABuyAndTheNewSkinToClosingAndHoldsTheStickMeanwhile) {
    start(100);
    EXPECT_TRUE(ShopTutorialView::isRunning());
    EXPECT_EQ(shownCaption(), localized("shoptutorial1"));
    EXPECT_FALSE(stickTakesADrag()) << "the stick waits for the tutorial";
    // The ring grows in from a smaller size, so its scale is read only after this wait.
    seconds(1.6f);
    ShopTutorialView* first = ShopTutorialView::instance.get();
    ASSERT_TRUE(first && first->overlay);
    EXPECT_GE(first->overlay->transform().localScale().x, 1.0f) << "the ring has grown in and pulses";

    tap(menuShopButton());
    EXPECT_TRUE(shop().active);
    frames(2);
    EXPECT_EQ(shownCaption(), localized("shoptutorial2"));
    // The tutorial is at its second stage, which waits for the unlock button, so this tap on the
    // close button must do nothing. The same tap closes the shop at the fourth stage below.
    tap(shop().picker->closeButton->gameObject());
    EXPECT_TRUE(shop().active) << "the shop stays open until the tutorial comes to its close button";
    // The 100 coins given at the start pay for exactly one skin, which turns the owned list from 0
    // into 0, 1.
    tap(shop().unlockButton->gameObject());
    seconds(0.3f);
    EXPECT_EQ(shop().skins, (std::vector<int>{0, 1}));
    EXPECT_EQ(shownCaption(), localized("shoptutorial3"));
    // The box is found by its place in the scene tree. Cat is skin 1, the one just bought, and
    // putting it on moves the tutorial to its last caption.
    tap(*engine.scene().find("Canvas/ShopView/container/panel/pages/strip/page 0/box Cat"));
    EXPECT_EQ(GameData::data.skinID, 1);
    frames(2);
    EXPECT_EQ(shownCaption(), localized("shoptutorial4"));
    EXPECT_TRUE(ShopTutorialView::isRunning());
    tap(shop().picker->closeButton->gameObject());
    EXPECT_FALSE(shop().active);
    EXPECT_FALSE(ShopTutorialView::isRunning());
    EXPECT_EQ(shownCaption(), "");
    EXPECT_TRUE(GameData::data.finishedShopTutorial);
    EXPECT_TRUE(stickTakesADrag());

    start(5000, "0,1");
    EXPECT_FALSE(ShopTutorialView::isRunning()) << "finished for good";
}

TEST_F(ShopTutorial, WaitsForTheCoinsOfTheFirstSkinAndForAPlayerWhoOwnsOnlyThePlainBall) {
    // One coin short of the price of 100: no tutorial, and the stick is free at once. The second
    // start has the coins but also owns skin 3, so each condition is tested with the other one
    // met.
    start(99);
    EXPECT_FALSE(ShopTutorialView::isRunning());
    EXPECT_TRUE(stickTakesADrag());
    start(100, "0,3");
    EXPECT_FALSE(ShopTutorialView::isRunning());
}

TEST_F(ShopTutorial, ALevelLoadedMidwayResumesAtTheStageReached) {
    start(100);
    tap(menuShopButton());
    tap(shop().unlockButton->gameObject());
    seconds(0.3f);
    // The index counts from 0 while the captions count from 1, so index 2 is the stage that shows
    // shoptutorial3. It is a static member and therefore outlives the scene that is replaced next.
    ASSERT_EQ(ShopTutorialView::stageIndex, 2);
    // Loads the scene directly instead of through start(), which would write the skins entry and
    // the record anew and so wipe out the purchase.
    engine.scenes().loadSceneNow("main");
    frames(2);
    EXPECT_TRUE(ShopTutorialView::isRunning()) << "under way before the shop opens";
    EXPECT_FALSE(stickTakesADrag());
    // Owning a second skin keeps a new tutorial from starting, as the "0,3" case above shows, but
    // one already under way must go on from its third caption.
    tap(menuShopButton());
    frames(2);
    EXPECT_EQ(shownCaption(), localized("shoptutorial3")) << "the bought skin does not stop it";
    EXPECT_TRUE(ShopTutorialView::isRunning());
}
