// The shop's pages as the player sees them, rendered offscreen over a real level: icons of the
// unlocked skins (the plain ball in the level's colours), "?" cards on the locked ones, the
// specials' silhouettes and the robots' padlocks. With BEAKBALL_PICTURE_DIR set the pictures are
// written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../engine/render/offscreen_gl.h"
#include "engine/render/image_file.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/records/game_data.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_picker.h"
#include "game/ui/menu_view.h"
#include "game_in_folder.h"

using namespace bb;
using namespace bb::test;

namespace {

constexpr int kW = 540, kH = 960;

struct ShopPicture : ::testing::Test, GameInFolder {
    std::unique_ptr<OffscreenFrame> frame;

    void open(int level, const char* entry) {
        prefs->setString("skins", entry);
        GameData d = GameData::fresh();
        d.finishedShopTutorial = true;
        frame = std::make_unique<OffscreenFrame>(engine, kW, kH);
        openAt(level, d);
        frame->render(2);
        frame->ui = &engine.scene().findSystem<UiSystem>()->drawList();
    }
    void tap(GameObject& go) {
        Vec2 at = go.getComponent<RectTransform>()->windowRect().center();
        engine.input().queuePointer({PointerEvent::Type::Down, at});
        frame->render(1);
        engine.input().queuePointer({PointerEvent::Type::Up, at});
        frame->render(1);
    }
    PixelImage shoot(int frames, const std::string& name) {
        PixelImage img = frame->render(frames);
        if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/" + name + ".png", img);
        return img;
    }
    ShopView& shop() { return *ShopView::instance; }
    SkinBox& box(int id) {
        for (auto& g : shop().grids)
            for (auto& b : g->boxes)
                if (b->id == id) return *b;
        throw std::runtime_error("no box");
    }
    /// Pixels of the middle of skin `id`'s box that pass `test`.
    template <class Test> int inBox(const PixelImage& img, int id, Test test) {
        Rect r = box(id).gameObject().getComponent<RectTransform>()->windowRect();
        int n = 0;
        for (int y = int(r.y + r.height * 0.2f); y < int(r.y + r.height * 0.8f); y += 2)
            for (int x = int(r.x + r.width * 0.2f); x < int(r.x + r.width * 0.8f); x += 2) n += test(pixelColor(img, x, y));
        return n;
    }
};

/// The pale face of a locked box's card.
bool card(Color c) { return colorDistance(c, Color::rgb8(214, 210, 232)) < 0.04f; }
bool dark(Color c) { return c.r + c.g + c.b < 1.0f; }
/// Level 6's light blue ball, not the plain red one: more green than red, even under the gold
/// tint of the selection frame.
bool bluish(Color c) { return c.g > c.r + 0.05f; }

} // namespace

TEST_F(ShopPicture, EachPageShowsItsUnlockedSkinsAndCardsOrSilhouettesForTheLockedOnes) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    // Level 6's ball is blue with a white stripe; every page's last skin is unlocked, so all
    // four pages are open.
    open(6, "0,1,3,8,9,12,17,18,22,26,27,31");
    tap(MenuView::instance->container->transform().find("shopButton")->gameObject());
    struct Page {
        int page;
        std::vector<int> unlocked, locked;
    };
    for (const Page& p : {Page{0, {1, 3, 8}, {2, 4}}, Page{1, {9, 12, 17}, {10, 14}}, Page{2, {18, 22, 26}, {19, 23}},
                          Page{3, {27, 31}, {28, 33}}}) {
        PixelImage img = shoot(20, "shop_page_" + std::to_string(p.page));
        ASSERT_EQ(shop().gridIndex, p.page);
        for (int id : p.unlocked) EXPECT_LT(inBox(img, id, card), 100) << "skin " << id << " shows its icon";
        if (p.page == 0) EXPECT_GT(inBox(img, 0, bluish), 150) << "the plain ball in the level's colours";
        for (int id : p.locked) {
            EXPECT_GT(inBox(img, id, card), 120) << "skin " << id << " shows a card";
            if (p.page == 3) EXPECT_GT(inBox(img, id, dark), 150) << "skin " << id << "'s silhouette";
        }
        tap(shop().picker->rightButton->gameObject());
    }
}
