// The developer menu's window over a level, drawn by the developer interface as in --dev. With
// BEAKBALL_PICTURE_DIR set the picture is written there as a PNG file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../engine/render/offscreen_gl.h"
#include "app/creatives_manager_window.h"
#include "engine/app/app_info.h"
#include "engine/devgui/dev_gui.h"
#include "engine/render/image_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/records/game_data.h"
#include "game/ui/debug_menu.h"
#include "game_in_folder.h"

using namespace bb;
using namespace bb::test;

namespace {

constexpr int kW = 540, kH = 960;

/// Level 6 in --dev with the developer menu's window open over it.
struct CreativesManagerPicture : ::testing::Test {
    GameInFolder game;
    Engine& engine = game.engine;
    std::unique_ptr<OffscreenFrame> frame;

    void SetUp() override {
        SKIP_WITHOUT_OFFSCREEN_GL();
        engine.service<AppInfo>()->setDevelopmentBuild(true);
        addCreativesManagerWindow(engine, installDevGui(engine));
        frame = std::make_unique<OffscreenFrame>(engine, kW, kH);
        game.openAt(6);
        frame->render(2);
        frame->ui = &engine.scene().findSystem<UiSystem>()->drawList();
        engine.scene().findObjectOfType<TriggerDebugMenu>()->ShowDebugMenu();
    }
};

/// Every other pixel of `img` that `pick` accepts.
template <class Pick> int countPixels(const PixelImage& img, Pick pick) {
    int n = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) n += pick(pixelColor(img, x, y));
    return n;
}

void keep(const PixelImage& img, const char* name) {
    if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/" + name, img);
}

} // namespace

TEST_F(CreativesManagerPicture, TheWindowShowsOverALevelWithTheCurrentLevelMarked) {
    PixelImage img = frame->render(10);
    keep(img, "creatives_manager.png");
    int yellow = countPixels(img, [](Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.2f; });
    EXPECT_GT(yellow, 20) << "the button of the current level is yellow";
}

// A text whose glyphs are first baked while the developer window (and its own font texture) is
// on screen shows like any other: the atlas's new glyphs reach the picture.
TEST_F(CreativesManagerPicture, ATextBakedLateShowsUnderAnOpenWindow) {
    auto green = [](Color c) { return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f; };
    const int before = countPixels(frame->render(10), green);
    Canvas& canvas = createCanvas(engine.scene(), "Late", 500);
    GameObject& go = createUiObject(engine.scene(), "late", &canvas.gameObject().transform());
    auto& rect = *go.getComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 8};
    rect.sizeDelta = {520, 70};
    auto& text = go.addComponent<Text>();
    text.style.fontSize = 57; // a size no other text bakes
    text.color = Color(0, 1, 0, 1);
    text.text = "WXYZ 8642";
    PixelImage img = frame->render(3);
    keep(img, "late_text.png");
    EXPECT_GT(countPixels(img, green) - before, 200) << "the late text is in the picture";
}
