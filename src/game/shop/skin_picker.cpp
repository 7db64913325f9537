/*
 * Moves a row of shop pages sideways, by finger or by button, and brings it to rest on one page. A
 * drag moves the container directly; its release, like a button tap, picks a page and hands over
 * to ScrollToIndex, which sets up an ease that Update then plays. UpdateScroll applies the
 * position and tells the shop when the page has changed. The index counts from 0 and uiIndex from
 * 1, and Init must run before Setup because it sets the measures used for page positions.
 */
#include "game/shop/skin_picker.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"

namespace bb {

namespace {
void showButton(const Ref<Button>& b, bool on) {
    if (b) b->gameObject().setActive(on);
}
} // namespace

int SkinPicker::pageCount() const { return shop ? int(shop->grids.size()) : 0; }
int SkinPicker::openPages() const { return shop ? shop->numActiveGrids : 1; }
// Neighbouring pages are half a margin apart. With a shop 1000 wide and pages of 800, the margin
// is 100 and the pages start at 100, 950 and 1800. The container rests at margin - pageX, so at 0,
// -850 and -1700.
float SkinPicker::pageX(int page) const { return (pageWidth_ + margin / 2) * float(page) + margin; }

void SkinPicker::Init(float shopWidth, float pageWidth) {
    if (hintBadge) hintBadge->setActive(false);
    pageWidth_ = pageWidth;
    margin = (shopWidth - pageWidth) / 2;
    int n = pageCount();
    if (rTRN) {
        rTRN->sizeDelta.x = 2 * margin + (pageWidth * float(n) + margin / 2 * float(n - 1));
        for (int i = 0; i < n; ++i)
            if (SkinGrid* g = shop->grids[size_t(i)].get()) g->gameObject().getComponent<RectTransform>()->anchoredPosition.x = pageX(i);
    }
}

void SkinPicker::Setup(int idx) {
    index = idx;
    if (rTRN) pos = rTRN->anchoredPosition;
    if (idx >= 0 && idx < pageCount()) {
        pos.x = margin - pageX(idx);
        if (rTRN) rTRN->anchoredPosition = pos;
        UpdateButtons();
    }
    uiIndex = 1;
    // Marks the page as already reported, so UpdateScroll does not select it in the shop again.
    lastIndex = index;
    aimPosX = pos.x;
    if (openPages() == 2 && !GameData::data.clickedToNewTier) CreateTween();
    else KillTween();
}

void SkinPicker::UpdateButtons() {
    showButton(rightButton, index < openPages() - 1);
    showButton(leftButton, index > 0);
    showButton(closeButton, true);
}

void SkinPicker::ShowNav() {
    UpdateButtons();
    free = true;
    locked = false;
}

void SkinPicker::HideNav() {
    free = false;
    locked = true;
    showButton(rightButton, false);
    showButton(leftButton, false);
    showButton(closeButton, false);
}

void SkinPicker::onBeginDrag(const PointerDrag&) {
    if (locked) return;
    // Stops Update from easing the container while the finger holds it.
    free = false;
    speedX = 0;
    dragStartX = pos.x;
    UpdateScroll();
}

void SkinPicker::onDrag(const PointerDrag& d) {
    if (locked) return;
    free = false;
    float step = scale * d.delta.x;
    // On the newest open page the finger cannot pull the locked pages in.
    if (uiIndex != openPages() || pos.x + step > dragStartX) {
        // A running average, so one jerky event does not decide the flick: steady moves of 10 give
        // 3, 5.1, 6.57 and so on towards 10.
        speedX = 0.7f * speedX + 0.3f * d.delta.x * scale;
        pos.x += step;
        UpdateScroll();
    } else {
        speedX = 0;
    }
}

void SkinPicker::onEndDrag(const PointerDrag&) {
    if (locked) return;
    free = true;
    int target = 0;
    float best = 10000;
    for (int i = 0; i < pageCount(); ++i) {
        // Measures how far each page's rest position is from where the flick would carry the
        // container. With rests at 0 and -850, a release at -200 with speed -20 points at -460,
        // which is 460 from the first and 390 from the second, so the second wins.
        float miss = std::fabs(pageX(i) - margin + pos.x + speedFactor * speedX);
        if (miss < best) {
            best = miss;
            target = i;
        }
    }
    uiIndex = target + 1;
    ScrollToIndex(target);
}

void SkinPicker::ScrollToIndex(int toIndex) {
    index = toIndex;
    fromPosX = pos.x;
    fromTime = engine().time().unscaledTime;
    aimPosX = margin - pageX(toIndex);
    // The square root keeps long scrolls short: 850 units take about 0.49 seconds, 100 units 0.3.
    scrollDuration = 0.2f + 0.01f * std::sqrt(std::fabs(fromPosX - aimPosX));
    free = true;
    // Reaching the newest open page counts as having seen it, so the hint ends and that is saved.
    // The test uses uiIndex, which callers must therefore set beforehand.
    if (uiIndex >= openPages()) {
        GameData::data.clickedToNewTier = true;
        KillTween();
        saveRecord(engine());
    }
    if (uiIndex + 1 == openPages() && !GameData::data.clickedToNewTier) CreateTween();
    else KillTween();
}

void SkinPicker::Update() {
    if (!free) return;
    float e = float(engine().time().unscaledTime - fromTime);
    if (e < scrollDuration) {
        pos.x = ease(Ease::OutCubic, fromPosX, aimPosX, e, scrollDuration);
        UpdateScroll();
    } else if (pos.x != aimPosX || index != lastIndex) {
        // Lands exactly on the target, so the comparison above fails next frame and the work
        // stops. The buttons are refreshed here, on arrival.
        pos.x = aimPosX;
        UpdateScroll();
        UpdateButtons();
    }
}

void SkinPicker::UpdateScroll() {
    if (rTRN) rTRN->anchoredPosition = pos;
    // The shop hears of a page once per change, not on each frame of a scroll.
    if (index == lastIndex) return;
    if (index >= openPages()) {
        logWarning("index too high:" + std::to_string(index));
        index = openPages() - 1;
    }
    if (lastIndex >= openPages()) {
        logWarning("lastIndex too high:" + std::to_string(lastIndex));
        lastIndex = openPages() - 1;
    }
    lastIndex = index;
    if (shop) shop->SelectGrid(index);
}

void SkinPicker::LeftButtonTapped() {
    index = std::max(0, index - 1);
    uiIndex -= 1;
    ScrollToIndex(index);
    KillTween();
    UpdateButtons();
}

void SkinPicker::RightButtonTapped() {
    index = std::min(pageCount() - 1, index + 1);
    uiIndex += 1;
    ScrollToIndex(index);
    UpdateButtons();
}

void SkinPicker::CreateTween() {
    if (hintBadge) hintBadge->setActive(true);
    // A pulse already running is left alone, since a second would fight it over the same scale.
    if (rightButton && !buttonTween.isActive())
        buttonTween = tween::scale(rightButton->transform(), 1.5f, 0.4f).setLoops(-1, LoopType::Yoyo).setUnscaled();
    GameData::data.clickedToNewTier = false;
    saveRecord(engine());
}

void SkinPicker::KillTween() {
    if (hintBadge) hintBadge->setActive(false);
    buttonTween.kill();
    // A pulse can be cut off anywhere up to 1.5 times the size, so the scale is put back.
    if (rightButton) rightButton->transform().setLocalScale(Vec3::one());
}

} // namespace bb
