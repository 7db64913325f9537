// The infinite bonus's claim overlay as the player sees it: the bot climbs past the goal of a
// real level in the cohort and comes to rest on a bonus block. With BEAKBALL_PICTURE_DIR set the
// picture is written there as a PNG file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../engine/render/offscreen_gl.h"
#include "engine/render/image_file.h"
#include "engine/ui/ui_system.h"
#include "game/ball/autoplay.h"
#include "game/ui/infinite_bonus_view.h"
#include "game_in_folder.h"

using namespace bb;

TEST(InfiniteBonusPicture, AtRestAboveTheGoalTheClaimButtonShowsOverTheDimmedLevel) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    constexpr int kW = 540, kH = 960;
    test::GameInFolder g;
    InfiniteBonusView::moneyClaimed = false;
    Quorbit::configure({std::string("InfiniteLastPoke"), VideoMode::Complete, ""});
    g.openAt(3);
    AutoplayBot bot(g.engine);
    for (int i = 0; i < 60 * 60 && !(InfiniteBonusView::instance && InfiniteBonusView::instance->shown); ++i) {
        bot.beforeFrame();
        g.engine.frame(1.0f / 60);
    }
    ASSERT_TRUE(InfiniteBonusView::instance->shown) << "the ball came to rest above the goal";
    // The picture is taken from here on only: drawing the climb would only slow the test.
    auto frame = std::make_unique<test::OffscreenFrame>(g.engine, kW, kH);
    frame->ui = &g.engine.scene().findSystem<UiSystem>()->drawList();
    PixelImage img = frame->render(20);
    if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/infinite_bonus.png", img);
    // The green button below the ball (canvas y -520 of the centre).
    Color button = test::pixelColor(img, kW / 2 - 150, kH / 2 - 520 * kW / 1080);
    EXPECT_GT(button.g, button.r + 0.2f) << "green button";
}
