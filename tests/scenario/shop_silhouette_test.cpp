// The locked specials' silhouettes: each locked box stands its skin's silhouette camera once and
// shows that skin's own picture; the picture is drawn the first time the shop is open and kept
// for the rest of the run, across levels.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_silhouettes.h"
#include "game/ui/menu_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct ShopSilhouettes : ::testing::Test, test::GameInFolder {
    void openShop() {
        GameObject& button = MenuView::instance->container->transform().find("shopButton")->gameObject();
        Vec2 at = button.getComponent<RectTransform>()->windowRect().center();
        engine.input().queuePointer({PointerEvent::Type::Down, at});
        frames(1);
        engine.input().queuePointer({PointerEvent::Type::Up, at});
        frames(1);
    }
    int studios() {
        int n = 0;
        for (SilhouetteCamera* cam : engine.scene().findObjectsOfType<SilhouetteCamera>()) n += cam->transform().find("silhouette studio") != nullptr;
        return n;
    }
};

} // namespace

TEST_F(ShopSilhouettes, LockedSpecialsShowTheirOwnPictureDrawnOnceForTheRun) {
    prefs->setString("skins", "0,31"); // the knight bought, every other special locked
    openAt(1);
    frames(2);
    int cameras = 0;
    for (auto& grid : ShopView::instance->grids)
        for (auto& box : grid->boxes) {
            const SkinInfo& skin = *findSkin(box->id);
            std::shared_ptr<SilhouettePicture> picture = silhouettePicture(engine.resources(), skin);
            bool dark = box->id >= 27 && box->id != 31;
            SCOPED_TRACE(skin.name);
            EXPECT_EQ(box->silhouetteImage->gameObject().activeSelf(), dark);
            EXPECT_EQ(bool(box->silhouetteObj), dark);
            if (!dark) continue;
            ++cameras;
            EXPECT_EQ(box->silhouetteImage->sprite.texture, picture->texture) << "its own picture";
            EXPECT_EQ(box->silhouetteObj->transform().position(), (Vec3{float(box->id) * 5, 0, 0}));
        }
    EXPECT_EQ(cameras, 7);
    EXPECT_EQ(studios(), 0) << "nothing is drawn before the shop opens";

    openShop();
    EXPECT_EQ(studios(), 7);
    frames(3);
    EXPECT_EQ(studios(), 0) << "the studios go once drawn";
    EXPECT_TRUE(silhouettePicture(engine.resources(), skinInfo(Skin::Disco))->drawn);

    openAt(2); // the next level: a new shop, the same pictures
    frames(2);
    openShop();
    EXPECT_EQ(studios(), 0);
}
