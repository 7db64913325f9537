// The settings screen and the developer pieces as the player sees them, rendered offscreen over
// a real level. With BEAKBALL_PICTURE_DIR set the pictures are written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../engine/render/offscreen_gl.h"
#include "engine/app/app_info.h"
#include "engine/render/image_file.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/records/game_data.h"
#include "game/ui/menu_view.h"
#include "game/ui/settings_view.h"
#include "game_in_folder.h"

using namespace bb;
using namespace bb::test;

namespace {

// Renders the settings screen at a fixed window size and judges it by pixel colours and by the
// difference between two pictures. The fixture's open creates the offscreen frame, loads the level
// and then connects the UI draw list; after that, taps and shots both move the game on through the
// same frame.
constexpr int kW = 540, kH = 960;

struct SettingsPicture : ::testing::Test, GameInFolder {
    std::unique_ptr<OffscreenFrame> frame;

    void open(int level) {
        frame = std::make_unique<OffscreenFrame>(engine, kW, kH);
        openAt(level);
        frame->render(2);
        // Taken after the level is open, because the list belongs to the UI system of that scene.
        // The frame keeps a plain pointer to it.
        frame->ui = &engine.scene().findSystem<UiSystem>()->drawList();
    }
    // Takes a number of frames, and returns the picture whether or not it is also written to disk.
    PixelImage shoot(int frames, const char* name) {
        PixelImage img = frame->render(frames);
        if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR"))
            savePng(std::string(out) + "/" + name + ".png", img);
        return img;
    }
    // Press and release get a rendered frame each, so the UI sees them as two steps and not both
    // at once.
    void tap(GameObject& go) {
        Vec2 at = go.getComponent<RectTransform>()->windowRect().center();
        engine.input().queuePointer({PointerEvent::Type::Down, at});
        frame->render(1);
        engine.input().queuePointer({PointerEvent::Type::Up, at});
        frame->render(1);
    }
    static Vec2 rectOfCentre(Ref<GameObject>& go) { return go->getComponent<RectTransform>()->windowRect().center(); }
};

} // namespace

TEST_F(SettingsPicture, BothSwitchesShowTheirOnAndOffIcons) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    // Switched on before the level opens, so the whole run is that of a development build.
    engine.service<AppInfo>()->setDevelopmentBuild(true);
    open(1);
    PixelImage menu = shoot(10, "settings_menu_gear");
    Vec2 gear = rectOfCentre(MenuView::instance->settingsButton);
    int ink = 0;
    for (int y = int(gear.y) - 25; y < int(gear.y) + 25; ++y)
        for (int x = int(gear.x) - 25; x < int(gear.x) + 25; ++x) ink += pixelColor(menu, x, y).r < 0.3f;
    EXPECT_GT(ink, 300) << "the gear's dark ink in the white disc";
    tap(*MenuView::instance->settingsButton);
    PixelImage on = shoot(20, "settings_on");
    SettingsView& view = *SettingsView::instance;
    // Sampled 40 window pixels left of the button's centre, so a change to the button's size or
    // layout can move this point off the blue.
    Color sound = pixelColor(on, int(rectOfCentre(view.SoundButton).x) - 40, int(rectOfCentre(view.SoundButton).y));
    EXPECT_GT(sound.b, 0.7f) << "the blue sound button";
    tap(*view.SoundButton);
    tap(*view.VibrateButton);
    PixelImage off = shoot(20, "settings_off");
    int changed = 0;
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            Color a = pixelColor(on, x, y), b = pixelColor(off, x, y);
            // Adds one when the three channel differences together pass 0.5. A shift of 0.1 in
            // each channel gives 0.3 and is ignored, while 0.2 in each gives 0.6 and counts. Every
            // third pixel each way is compared.
            changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.5f;
        }
    EXPECT_GT(changed, 50) << "the icons changed";
}
