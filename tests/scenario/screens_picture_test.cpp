// The end screens as the player sees them, rendered offscreen over a real level. With
// BEAKBALL_PICTURE_DIR set the pictures are written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../engine/render/offscreen_gl.h"
#include "engine/render/image_file.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game/ui/game_view.h"
#include "game/ui/skip_button.h"
#include "game/ui/tutorial_view.h"
#include "game_in_folder.h"

using namespace bb;
using namespace bb::test;

namespace {

constexpr int kW = 540, kH = 960;

struct ScreensPicture : ::testing::Test, GameInFolder {
    std::unique_ptr<OffscreenFrame> frame;

    void open(int level, GameData d) {
        frame = std::make_unique<OffscreenFrame>(engine, kW, kH);
        openAt(level, d);
        frame->render(2);
        frame->ui = &engine.scene().findSystem<UiSystem>()->drawList();
    }
    BallStage& stage() { return *engine.scene().findSystem<BallStage>(); }
    PixelImage shoot(float seconds, const char* name) {
        PixelImage img = frame->render(int(seconds * 60));
        if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR"))
            savePng(std::string(out) + "/" + name + ".png", img);
        return img;
    }
    /// Pixels in a box (window pixels, origin bottom-left) that pass `test`.
    template <class Test> int count(const PixelImage& img, int x0, int y0, int x1, int y1, Test test) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                n += test(pixelColor(img, x, y)) ? 1 : 0;
        return n;
    }
};

bool gold(Color c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.35f; }

} // namespace

TEST_F(ScreensPicture, ANewBestScoreShowsTheGoldBannerOverADimmedLevel) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    GameData d = GameData::fresh();
    d.bestScore = 120;
    open(3, d);
    GameData::data.score = 480;
    GameView::instance->scoreTxt->text = "480"; // as the counter shows it after the last points
    stage().fail();
    PixelImage fireworks = shoot(1.0f, "failed_fireworks");
    PixelImage banner = shoot(1.6f, "failed_new_best");
    // The banner's words, in the upper middle (canvas y +230 of the centre).
    int bannerY = kH / 2 + 230 * kW / 1080;
    EXPECT_GT(count(banner, 60, bannerY - 60, kW - 60, bannerY + 60, gold), 40);
    EXPECT_LT(count(fireworks, 60, bannerY - 60, kW - 60, bannerY + 60, gold), 20)
        << "no banner during the fireworks";
    PixelImage after = shoot(4.5f, "failed_continue");
    // The green continue button in the middle, with its countdown ring.
    Color button = pixelColor(after, kW / 2 - 40, kH / 2 + 30 * kW / 1080);
    EXPECT_GT(button.g, button.r + 0.2f) << "green button";
}

TEST_F(ScreensPicture, TheLevelCompletedMomentShowsTheGoldSeal) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    open(2, GameData::fresh());
    shoot(0.3f, "hud_in_play");
    stage().passGoal();
    PixelImage img = shoot(0.6f, "level_completed");
    // On the climb bar between the level badges (canvas: 215 below the top), clear of the
    // middle of the screen.
    int sealY = kH - 215 * kW / 1080;
    EXPECT_GT(count(img, kW / 2 - 40, sealY - 40, kW / 2 + 40, sealY + 40, gold), 100);
    EXPECT_LT(count(img, kW / 2 - 60, kH / 2 - 60, kW / 2 + 60, kH / 2 + 60, gold), 20) << "the middle stays clear";
}

TEST_F(ScreensPicture, TheSkipButtonOpensIntoABluePillWithItsCaption) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    open(1, GameData::fresh());
    SkipButton::instance->ShowButton();
    PixelImage img = shoot(0.6f, "skip_button");
    auto blue = [](Color c) { return c.b > 0.8f && c.r < 0.2f && c.g > 0.35f && c.g < 0.65f; };
    // Canvas: the pill's left end 32 units in, 372 below the top, 300 wide and 116 tall.
    int y = kH - 372 * kW / 1080, right = (32 + 280) * kW / 1080;
    EXPECT_GT(count(img, right - 20, y - 10, right, y + 10, blue), 10) << "open wide, not just the icon";
}

TEST_F(ScreensPicture, TheCoinBonusOfferShowsAGreenClaimButtonUnderTheSeal) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    open(2, GameData::fresh());
    Quorbit::configure({std::string("LevelCompleteBonusCoinsX3"), VideoMode::Complete, ""});
    GameBehaviour& gb = *GameBehaviour::gb;
    gb.level().cohort = Quorbit::GetPlayerCohort();
    gb.level().lastPokedObj = &engine.scene().createObject("bonusBlock");
    stage().passGoal();
    if (GameObject* body = BallScript::ball ? BallScript::ball->sphere.get() : nullptr) body->setActive(false);
    stage().complete();
    PixelImage img = shoot(2.2f, "coin_bonus_offer");
    auto green = [](Color c) { return c.g > 0.6f && c.r < 0.3f && c.b < 0.2f; };
    int y = kH / 2 - 390 * kW / 1080;
    EXPECT_GT(count(img, kW / 2 - 120, y - 20, kW / 2 + 120, y + 20, green), 40);
}

TEST_F(ScreensPicture, TheTapHintShowsAFingerOverTheLevel) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    open(0, GameData::fresh());
    TutorialView::instance->ShowTap();
    PixelImage img = shoot(0.7f, "tutorial_tap");
    // The fingertip: white near the middle of the lower third.
    auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    int y = int(kH * 0.3f) + 40 * kW / 1080;
    EXPECT_GT(count(img, kW / 2 - 30, y - 30, kW / 2 + 30, y + 30, white), 40);
    EXPECT_EQ(engine.time().timeScale, 0);
}
