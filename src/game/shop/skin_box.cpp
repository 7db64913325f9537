/*
 * Runs a shop box through its locked, unlocked and selected states, and tells when a page of boxes
 * is complete. Init sets the whole appearance from the two flags, while Select and Unlock later
 * change just the parts they concern. Taps are passed on to the shop view, which is held by a
 * reference that may be empty.
 */
#include "game/shop/skin_box.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/shop/shop_rules.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_icons.h"
#include "game/shop/skin_silhouettes.h"
#include "game/shop/star_party.h"

namespace bb {

namespace {
void showIf(const Ref<Image>& image, bool on) {
    if (image) image->gameObject().setActive(on);
}
} // namespace

void SkinBox::Init(bool isSelected, bool isLocked) {
    selected = isSelected;
    locked = isLocked;
    showIf(lockedImage, locked);
    showIf(selectedImage, selected);
    showIf(skinImage, !locked);
    // The door lock appears only for locked skins whose unlock level is above zero.
    showIf(doorLockImage, locked && shop_rules::GetUnlockLevel(id) > 0);
    if (buttonUnlockVideo) buttonUnlockVideo->setActive(locked && shop_rules::CanUnlockByVideo(id));
    if (!locked) Show();
    // Comes after the flags are stored, because it reads locked to decide whether a silhouette is
    // due.
    ResetSilhouette();
}

void SkinBox::Show() {
    ShopView* s = shop.get();
    if (skinImage && s && s->icons) skinImage->sprite = Sprite::of(s->icons->icon(Skin(id)));
}

void SkinBox::ResetSilhouette() {
    if (!silhouetteImage) return;
    const SkinInfo* skin = findSkin(id);
    bool show = locked && shop_rules::DisplaySilhouetteWhenLocked(id) && skin;
    const Resources& resources = engine().resources();
    // The camera object is made at most once while its reference holds, so repeated calls reuse
    // it. Spacing by id puts skin 3 at x = 15, away from its neighbours.
    if (show && !silhouetteObj)
        if (const Template* camera = resources.findTemplate(silhouetteCameraPath(*skin)))
            silhouetteObj = scene().instantiate(*camera, {float(id) * 5, 0, 0}, Quat::identity()); // each apart
    // No picture, whether unwanted or unavailable, clears the sprite and hides the image.
    std::shared_ptr<SilhouettePicture> picture = show ? silhouettePicture(resources, *skin) : nullptr;
    silhouetteImage->sprite = picture ? Sprite::of(picture->texture) : Sprite{};
    silhouetteImage->gameObject().setActive(picture != nullptr);
}

void SkinBox::Select(int skinID) {
    selected = skinID == id;
    showIf(selectedImage, selected);
}

void SkinBox::Unlock() {
    locked = false;
    showIf(lockedImage, false);
    showIf(silhouetteImage, false);
    showIf(doorLockImage, false);
    showIf(skinImage, true);
    Show();
    if (party) party->Show();
    Bounce();
}

void SkinBox::Bounce() {
    // Stops a bounce still running, so that two tweens never drive the same scale. The new one
    // starts at 1.2 times the current x scale and settles at 1.
    bounce_.kill();
    float from = 1.2f * transform().localScale().x;
    transform().setLocalScale(Vec3::one() * from);
    bounce_ = tween::scale(transform(), 1.0f, 1.0f).setEase(Ease::OutBounce);
}

void SkinBox::Click() {
    ShopView* s = shop.get();
    if (!s) return;
    // The developer key turns a tap into a lock or unlock request; without it, a tap on a locked
    // box does nothing.
    bool dev = s->developerKeyHeld();
    if (!locked) {
        if (dev) s->LockSkinTapped(*this);
        else s->SkinButtonTapped(*this);
    } else if (dev) {
        s->UnlockSkinTapped(*this);
    }
}

void SkinBox::OnClickUnlockVideoButton() {
    if (ShopView* s = shop.get(); s && s->ports.offerSkinVideo) s->ports.offerSkinVideo(id);
}

bool SkinGrid::GetGridCompleted() {
    if (gridCompleted) return false;
    // Empty references are passed over, so a gap does not hold the page back.
    for (const Ref<SkinBox>& box : boxes)
        if (box && box->locked) return false;
    gridCompleted = true;
    return true;
}

} // namespace bb
