/*
 * Keeps the list of unlocked skin ids, sells the next locked skin of the page on show for coins,
 * and lets the player select a skin they own. SetupGrid derives the boxes' state, the list of
 * boxes for sale, the price and the unlock button from the skins, the coins and the current page,
 * so it runs again after a change to them. A purchase takes the coins first, then goes through
 * Unlock and UnlockSkin, which store the skin and call SetupGrid. While the purchase routine runs,
 * the `unlocking` flag turns away taps on boxes and on the unlock button, and keeps the shop open.
 */
#include "game/shop/shop_view.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/app/app_info.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/routine/routine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/records/game_data.h"
#include "game/rules/level_rules.h"
#include "game/records/record_keeper.h"
#include "game/rules/coin_number_handler.h"
#include "game/rules/skins.h"
#include "game/services/quorbit.h"
#include "game/shop/shop_rules.h"
#include "game/shop/shop_keys.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_picker.h"
#include "game/shop/skin_stand.h"
#include "game/ui/game_view.h"
#include "game/ui/localization.h"

namespace bb {

using namespace shop_rules;

Ref<ShopView> ShopView::instance;

void ShopView::Awake() {
    instance = this;
    ViewScript::Awake();
    LoadSkins();
    // Skin 0 must be owned before SetupGrid, which marks boxes as locked from this list.
    if (!isUnlocked(0)) skins.push_back(0);
    // Only the entry: the record is not loaded yet at set-up, and writing it would undo it.
    storeSkins();
    if (!grid && !grids.empty()) grid = grids.front();
    SetupGrid();
}

void ShopView::Start() {
    // Adding in unsigned arithmetic lets a very large seed wrap round instead of overflowing an
    // int.
    random_.setSeed(int(uint32_t(levelSeed(GameData::data.level)) + 7u));
    SetupGrid();
}

bool ShopView::isOpen() {
    ShopView* shop = instance.get();
    return shop && shop->active;
}

void ShopView::OnDestroy() {
    // A newer shop may have taken over `instance` in its Awake; that one must stay.
    if (instance.get() == this) instance.reset();
    ViewScript::OnDestroy();
}

bool ShopView::isUnlocked(int id) const { return std::find(skins.begin(), skins.end(), id) != skins.end(); }

bool ShopView::developerKeyHeld() {
    AppInfo* app = engine().service<AppInfo>();
    return app && app->isDevelopmentBuild() && engine().input().keyHeld(Key::LeftAlt);
}

void ShopView::LoadSkins() {
    auto* store = engine().service<KeyValueStore>();
    skins = parseSkins(store ? store->getString("skins") : "");
}

void ShopView::storeSkins() {
    if (auto* store = engine().service<KeyValueStore>()) {
        store->setString("skins", formatSkins(skins));
        store->flush();
    }
}

void ShopView::SaveSkins() {
    storeSkins();
    saveRecord(engine());
}

void ShopView::SetupGrids() {
    for (const Ref<SkinGrid>& page : grids)
        if (page)
            for (const Ref<SkinBox>& box : page->boxes)
                if (box) box->Init(box->id == GameData::data.skinID, !isUnlocked(box->id));
    // Counts one page plus one for each page whose last box is unlocked, up to the number of
    // pages. With four pages and the last boxes of two unlocked, the result is 3. It reads
    // `locked`, so it follows the Init loop.
    numActiveGrids = 1;
    for (const Ref<SkinGrid>& page : grids) {
        if (!page || page->boxes.empty() || !page->boxes.back() || page->boxes.back()->locked) continue;
        if (numActiveGrids < int(grids.size())) numActiveGrids += 1;
    }
}

void ShopView::SetupGrid() {
    SetupGrids();
    // Despite the name, this holds box positions in page order, not skin ids, and a purchase takes
    // the front one.
    randomIndex.clear();
    int owned = 0;
    SkinGrid* page = grid.get();
    if (page)
        for (size_t i = 0; i < page->boxes.size(); ++i) {
            SkinBox* box = page->boxes[i].get();
            if (!box) continue;
            // Only coins can buy: a skin for a video or a level is not for sale.
            if (box->locked && CanUnlockByMoney(box->id)) randomIndex.push_back(int(i));
            // Skin 0 is left out, so a page with nothing else unlocked starts at the first price.
            // Skins got without coins count too and raise the price.
            if (!box->locked && box->id != 0) ++owned;
        }
    const auto& prices = priceList(gridIndex);
    // Past the end of the list the last price holds: with five prices and eight owned, min(8, 4)
    // picks index 4. The list must have at least one price.
    price = prices[size_t(std::min(owned, int(prices.size()) - 1))];
    if (unlockPriceLabel) unlockPriceLabel->text = localized("unlock") + "  " + CoinNumberHandler::AbbreviateCoinValue(price).coinText;
    if (unlockButton) unlockButton->gameObject().setActive(!randomIndex.empty());
    setUnlockable(!randomIndex.empty() && GameData::data.coins >= price);
}

void ShopView::setUnlockable(bool unlockable) {
    if (unlockButton) unlockButton->interactable = unlockable;
    if (StoreAlert) StoreAlert->setActive(unlockable);
}

void ShopView::Show() {
    // The reset comes first, so that the page looked up below is that of the new selection.
    if (developerKeyHeld()) ResetSkins();
    gridIndex = FindGridIndex(GameData::data.skinID);
    if (picker) picker->Setup(gridIndex);
    SelectGrid(gridIndex);
    OnChangeCoins();
    if (shopButton) shopButton->play(shop_button_state::idle);
    Quorbit::HideCrossPromo();
    ViewScript::Show();
}

void ShopView::Hide() {
    if (unlocking) return;
    if (picker) picker->KillTween();
    // The creation hook hides the shop too; only closing an open shop brings the menu back.
    bool wasOpen = active;
    ViewScript::Hide();
    if (wasOpen && ports.showMenu) ports.showMenu();
}

void ShopView::SelectGrid(int index) {
    // With no pages the upper bound is max(0, -1) = 0, so the index stays 0 and `grid` is left as
    // it was.
    gridIndex = std::clamp(index, 0, std::max(0, int(grids.size()) - 1));
    if (titleLabel) titleLabel->text = gridIndex < int(titles.size()) ? localized(titles[size_t(gridIndex)]) : "";
    if (gridIndex < int(grids.size())) grid = grids[size_t(gridIndex)];
    SetupGrid();
}

void ShopView::UnlockRandomButtonTapped() {
    if (unlocking || randomIndex.empty() || price > GameData::data.coins) return;
    setUnlockable(false);
    // The price is taken before Unlock, whose SetupGrid replaces `price` with that of the next
    // skin.
    GameData::data.coins -= price;
    saveRecord(engine());
    // The last skin for sale is unlocked at once, before the completion check below. The position
    // is passed by value, because SetupGrid clears `randomIndex`.
    if (randomIndex.size() == 1) Unlock(randomIndex.front());
    else startRoutine(purchase(randomIndex.front()));
    if (grid && grid->GetGridCompleted() && picker) picker->CreateTween();
    OnChangeCoins();
}

Routine ShopView::purchase(int index) {
    unlocking = true;
    playPurchaseSound();
    if (grid && index < int(grid->boxes.size()))
        if (SkinBox* box = grid->boxes[size_t(index)].get()) box->Bounce();
    co_await WaitForSeconds{0.1f};
    Unlock(index);
    unlocking = false;
}

void ShopView::playPurchaseSound() {
    AudioSource* source = audioSource.get();
    if (!source || audioClips.empty()) return;
    // Another sound than the last; a list without a second, different clip keeps its first.
    bool another = std::any_of(audioClips.begin(), audioClips.end(), [&](auto& c) { return c != source->clip; });
    // With no different clip to find, the loop below would not end, so it is skipped. Otherwise it
    // draws again until the clip differs from the source's.
    if (!another) audioClip = audioClips.front();
    while (another && audioClip == source->clip) audioClip = audioClips[size_t(random_.range(0, int(audioClips.size())))];
    source->clip = audioClip;
    source->play();
}

void ShopView::Unlock(int index) {
    SkinGrid* page = grid.get();
    if (!page || index < 0 || index >= int(page->boxes.size()) || !page->boxes[size_t(index)]) return;
    SkinBox& box = *page->boxes[size_t(index)];
    UnlockSkin(box.id);
    // Comes after UnlockSkin, whose SetupGrid calls Init on the boxes again.
    box.Unlock();
}

void ShopView::UnlockSkin(int id) {
    skins.push_back(id); // without looking: a repeat is harmless, and a relock takes one copy
    SaveSkins();
    SetupGrid();
    if (picker) picker->ShowNav();
}

void ShopView::unlockFromVideo(int id) {
    UnlockSkin(id);
    // The video was asked for from the box's own button: on show, the box celebrates as a
    // purchase does.
    if (SkinBox* box = shownBox(id)) box->Unlock();
}

SkinBox* ShopView::shownBox(int id) const {
    if (!active || !grid) return nullptr;
    for (const Ref<SkinBox>& box : grid->boxes)
        if (box && box->id == id) return box.get();
    return nullptr;
}

void ShopView::SkinButtonTapped(SkinBox& box) {
    if (unlocking) return;
    if (isUnlocked(box.id)) {
        GameData::data.skinID = box.id;
        saveRecord(engine());
        if (ports.wearSelectedSkin) ports.wearSelectedSkin();
    }
    // Moves the selection mark, since SetupGrids compares each box's id with the skinID just set.
    SetupGrid();
}

void ShopView::UnlockSkinTapped(SkinBox& box) {
    if (unlocking) return;
    if (!isUnlocked(box.id)) skins.push_back(box.id);
    box.Unlock();
    SaveSkins();
    SetupGrid();
}

void ShopView::LockSkinTapped(SkinBox& box) {
    if (unlocking || box.id == 0) return;
    auto it = std::find(skins.begin(), skins.end(), box.id);
    // Removes one copy only: from {0, 5, 5} one tap leaves {0, 5}, so skin 5 is still unlocked and
    // the check below keeps it selected.
    if (it != skins.end()) skins.erase(it);
    if (GameData::data.skinID == box.id && !isUnlocked(box.id)) {
        GameData::data.skinID = selectionAfterRelock(box.id, skins);
        saveRecord(engine());
    }
    SaveSkins();
    SetupGrid();
}

void ShopView::checkAndUnlockSkinWhenLevelFinished(int level) {
    // An unlockLevel of 0 means that no level gives the skin. Skins sharing a level are all
    // unlocked.
    for (const SkinInfo& skin : skinTable())
        if (skin.unlockLevel != 0 && level == skin.unlockLevel) UnlockSkin(int(skin.skin));
}

// Resets the selection along with the list, so that it does not stay on a locked skin. The boxes
// are not refreshed here; Show does that through SelectGrid.
void ShopView::ResetSkins() {
    skins = {0};
    SaveSkins();
    GameData::data.skinID = 0;
    saveRecord(engine());
}

int ShopView::FindGridIndex(int skinID) const {
    for (size_t i = 0; i < grids.size(); ++i)
        if (grids[i])
            for (const Ref<SkinBox>& box : grids[i]->boxes)
                if (box && box->id == skinID) return int(i);
    // A skin found on no page opens the first one.
    return 0;
}

void ShopView::OnChangeCoins() {
    // SetupGrid does not look at `unlocking`, so its call at the end of a purchase can enable the
    // button again while the flag is still set.
    setUnlockable(!randomIndex.empty() && !unlocking && GameData::data.coins >= price);
    if (coinTxt) coinTxt->text = CoinNumberHandler::AbbreviateCoinValue(GameData::data.coins).coinText;
    if (GameView* hud = GameView::instance.get()) hud->ShowCoins();
}

// Draws from the locked skins of all pages, for sale or not, and keeps the id for unlockFromBonus.
// The generator is its own, so purchase sounds drawn from `random_` do not shift the result.
GameObject* ShopView::getRandomLocked() {
    LoadSkins();
    std::vector<int> locked;
    for (const Ref<SkinGrid>& page : grids)
        if (page)
            for (const Ref<SkinBox>& box : page->boxes)
                if (box && !isUnlocked(box->id)) locked.push_back(box->id);
    if (locked.empty()) return nullptr;
    // The bonus scene asks while it is built: the level, read by then, makes the draw repeatable.
    Random draw(levelSeed(GameData::data.level));
    candidateBonusSkin = locked[size_t(draw.range(0, int(locked.size())))];
    return displaySkin(scene(), Skin(candidateBonusSkin), DisplayParts::BodyOnly);
}

void ShopView::unlockFromBonus() {
    // The skin counts as unlocked in memory at once, but the store holds the old list until the
    // routine saves half a second later.
    if (!isUnlocked(candidateBonusSkin)) skins.push_back(candidateBonusSkin);
    startRoutine(saveBonusSkinLater());
}

Routine ShopView::saveBonusSkinLater() {
    co_await WaitForSeconds{0.5f};
    SaveSkins();
}

} // namespace bb
