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

TEST(CreativesManagerPicture, TheWindowShowsOverALevelWithTheCurrentLevelMarked) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    GameInFolder game;
    Engine& engine = game.engine;
    engine.service<AppInfo>()->setDevelopmentBuild(true);
    addCreativesManagerWindow(engine, installDevGui(engine));
    constexpr int kW = 540, kH = 960;
    OffscreenFrame frame(engine, kW, kH);
    game.openAt(6);
    frame.render(2);
    frame.ui = &engine.scene().findSystem<UiSystem>()->drawList();
    engine.scene().findObjectOfType<TriggerDebugMenu>()->ShowDebugMenu();
    PixelImage img = frame.render(10);
    if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/creatives_manager.png", img);
    int yellow = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
            Color c = pixelColor(img, x, y);
            yellow += c.r > 0.9f && c.g > 0.8f && c.b < 0.2f;
        }
    EXPECT_GT(yellow, 20) << "the button of the current level is yellow";
}

// A text whose glyphs are first baked while the developer window (and its own font texture) is
// on screen shows like any other: the atlas's new glyphs reach the picture.
TEST(CreativesManagerPicture, ATextBakedLateShowsUnderAnOpenWindow) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    GameInFolder game;
    Engine& engine = game.engine;
    engine.service<AppInfo>()->setDevelopmentBuild(true);
    addCreativesManagerWindow(engine, installDevGui(engine));
    constexpr int kW = 540, kH = 960;
    OffscreenFrame frame(engine, kW, kH);
    game.openAt(6);
    frame.render(2);
    frame.ui = &engine.scene().findSystem<UiSystem>()->drawList();
    engine.scene().findObjectOfType<TriggerDebugMenu>()->ShowDebugMenu();
    auto green = [&](const PixelImage& img) {
        int n = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) {
                Color c = pixelColor(img, x, y);
                n += c.g > 0.8f && c.r < 0.3f && c.b < 0.3f;
            }
        return n;
    };
    const int before = green(frame.render(10));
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
    PixelImage img = frame.render(3);
    if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/late_text.png", img);
    const int after = green(img);
    EXPECT_GT(after - before, 200) << "the late text is in the picture";
}
