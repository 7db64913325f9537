/*
 * Walks through a shopping trip one step at a time, ticked once a frame. A tick first lets go of a
 * pending press, then counts down the pause, and only then acts. Open is tried again until the
 * menu's button is there, while Buy, Wear and Close are tried once and move on even if there was
 * nothing to tap.
 */
#include "game/shop/shop_bot.h"

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_picker.h"
#include "game/ui/menu_view.h"

namespace bb {

namespace {
constexpr int kSettle = 30;

GameObject* menuShopButton() {
    MenuView* menu = MenuView::instance.get();
    Transform* t = menu && menu->container ? menu->container->transform().find("shopButton") : nullptr;
    return t ? &t->gameObject() : nullptr;
}

SkinBox* boxOf(ShopView& shop, int id) {
    for (const Ref<SkinGrid>& page : shop.grids)
        if (page)
            for (const Ref<SkinBox>& box : page->boxes)
                if (box && box->id == id) return box.get();
    return nullptr;
}
} // namespace

// The target must have a RectTransform. The point is kept as numbers, so the release does not need
// the target to exist any more.
void ShopBot::tap(GameObject& target, int pause) {
    Vec2 at = target.getComponent<RectTransform>()->windowRect().center();
    engine_.input().queuePointer({PointerEvent::Type::Down, at});
    releasePending_ = true;
    releaseX_ = at.x;
    releaseY_ = at.y;
    wait_ = pause;
}

void ShopBot::beforeFrame() {
    // The release takes a frame of its own and does not use up the pause: after a tap with a pause
    // of 30, the next step comes on the 32nd frame.
    if (releasePending_) {
        engine_.input().queuePointer({PointerEvent::Type::Up, {releaseX_, releaseY_}});
        releasePending_ = false;
        return;
    }
    if (wait_-- > 0) return;
    ShopView* shop = ShopView::instance.get();
    if (!shop) return;
    switch (step_) {
    case Step::Open:
        if (GameObject* button = menuShopButton(); button && button->activeInHierarchy()) {
            tap(*button, kSettle);
            next(Step::Buy);
        }
        break;
    case Step::Buy:
        if (shop->unlockButton && shop->unlockButton->gameObject().activeInHierarchy() && shop->unlockButton->interactable)
            tap(shop->unlockButton->gameObject(), kSettle);
        next(Step::Wear);
        break;
    case Step::Wear:
        // Takes the last entry as the newest, which relies on the list being in the order of
        // unlocking. A box that is not active is not tapped.
        if (SkinBox* newest = shop->skins.empty() ? nullptr : boxOf(*shop, shop->skins.back());
            newest && newest->gameObject().activeInHierarchy())
            tap(newest->gameObject(), kSettle);
        next(Step::Close);
        break;
    case Step::Close:
        if (shop->picker && shop->picker->closeButton) tap(shop->picker->closeButton->gameObject(), kSettle);
        next(Step::Done);
        break;
    case Step::Done:
        break;
    }
}

} // namespace bb
