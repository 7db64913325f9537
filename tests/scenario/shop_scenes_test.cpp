// The shop's tool scene and its bot: the showroom's slides wrap round, and the bot buys and
// wears a skin through the input layer alone.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/records/game_data.h"
#include "game/shop/shop_bot.h"
#include "game/shop/shop_view.h"
#include "game/shop/showroom.h"
#include "game_in_folder.h"

using namespace bb;

namespace {
struct ShopScenes : ::testing::Test, test::GameInFolder {};
} // namespace

TEST_F(ShopScenes, TheShowroomWrapsFromTheLastSlideToTheFirst) {
    // The scene has to be registered before loadSceneNow can find it by its name.
    registerShowroom(engine.scenes());
    engine.scenes().loadSceneNow(kShowroomScene);
    frames(2);
    Showroom& room = *engine.scene().findObjectsOfType<Showroom>().front();
    const int n = int(room.slides.size());
    ASSERT_EQ(n, kSkinCount);
    EXPECT_EQ(room.slideNumber->text, "1/" + std::to_string(n));
    // A key press needs its own frame before the release is queued. One Left from slide 0 lands on
    // n - 1, and the Right that follows goes back to 0, so the label reads 1/n again.
    engine.input().queueKey(Key::Left, true);
    frames(1);
    engine.input().queueKey(Key::Left, false);
    frames(1);
    EXPECT_EQ(room.currentSlide, n - 1) << "left of the first is the last";
    engine.input().queueKey(Key::Right, true);
    frames(1);
    EXPECT_EQ(room.currentSlide, 0);
    EXPECT_EQ(room.slideNumber->text, "1/" + std::to_string(n));
    EXPECT_FLOAT_EQ(room.showroomCamera->position().x, room.slides[0].x);
}

TEST_F(ShopScenes, TheBotBuysTheNextSkinAndWearsItThroughTaps) {
    ShopBot bot(engine);
    // The hook holds a reference to the local bot, so frames may run only while bot is in scope,
    // as they do in seconds(4) below.
    engine.addFrameStartHook([&bot] { bot.beforeFrame(); });
    GameData d = GameData::fresh();
    // The amount is held twice, as a number and as text, and both are set alike. The skin costs
    // 100, so 250 coins leave the 150 checked below.
    d.coins = 250;
    d.coinstring = "250";
    openAt(3, d);
    seconds(4);
    EXPECT_TRUE(bot.done());
    EXPECT_EQ(prefs->getString("skins"), "0,1");
    EXPECT_EQ(GameData::data.coins, 150);
    EXPECT_EQ(GameData::data.skinID, 1);
    ASSERT_TRUE(BallScript::ball);
    EXPECT_EQ(BallScript::ball->skin->skin, Skin::Cat);
    EXPECT_FALSE(ShopView::instance->active) << "closed again";
}
