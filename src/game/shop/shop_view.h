#pragma once
// The skin shop: pages of nine skins, the coin balance, the unlock button that buys the next
// locked skin of the page, and taps that select an unlocked skin. The unlocked skins live in
// the key-value entry "skins"; the selected one is GameData.skinID.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/random/random.h"
#include "game/ui/view_script.h"

namespace bb {

class Animator;
struct AudioClip;
class AudioSource;
class Button;
class GameObject;
class Scene;
class SkinBox;
class SkinGrid;
class SkinIcons;
class SkinPicker;
class Text;
class Transform;

class ShopView : public ViewScript {
public:
    static Ref<ShopView> instance;
    std::vector<Ref<SkinGrid>> grids;
    Ref<SkinGrid> grid;
    int gridIndex = 0, numActiveGrids = 1;
    std::vector<int> skins;
    std::vector<int> randomIndex;
    std::vector<std::string> titles{"animals", "fruit", "sports", "specials"};
    mpz_class price;
    bool unlocking = false;
    Ref<Button> unlockButton;
    Ref<Text> unlockPriceLabel, coinTxt, titleLabel;
    /// The badge on the menu's shop button while the next skin of the page is affordable.
    Ref<GameObject> StoreAlert;
    /// The menu's shop button; opening the shop plays its "Idle" state.
    Ref<Animator> shopButton;
    Ref<AudioSource> audioSource;
    /// The purchase sounds; each purchase plays another one than the last.
    std::vector<std::shared_ptr<AudioClip>> audioClips;
    std::shared_ptr<AudioClip> audioClip;
    Ref<SkinPicker> picker;
    Ref<SkinIcons> icons;
    int candidateBonusSkin = 0;

    /// What the shop asks of the rest of the game; the scene's assembly connects them.
    struct Ports {
        /// Rebuild the ball in the newly selected skin.
        std::function<void()> wearSelectedSkin;
        /// Offer a skin for a rewarded video (it comes back through unlockFromVideo).
        std::function<void(int skin)> offerSkinVideo;
        /// Bring the title menu back when the shop closes.
        std::function<void()> showMenu;
    } ports;

    void Awake() override;
    /// The record is loaded by now: the unlock button and the badge follow its coins.
    void Start() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    void SelectGrid(int index);
    void SetupGrid();
    void SetupGrids();
    void UnlockRandomButtonTapped();
    void SkinButtonTapped(SkinBox& box);
    void UnlockSkinTapped(SkinBox& box);
    void LockSkinTapped(SkinBox& box);
    void UnlockSkin(int id);
    void Unlock(int index);
    /// A completed skin video: `UnlockSkin`, with the box's unlock animation when the shop shows it.
    void unlockFromVideo(int id);
    void checkAndUnlockSkinWhenLevelFinished(int level);
    void ResetSkins();
    void LoadSkins();
    void SaveSkins();
    int FindGridIndex(int skinID) const;
    void OnChangeCoins();
    /// The bonus crate's skin prize: picks a locked skin (null when none is left) and returns a
    /// display copy of its ball, which unlockFromBonus then adds.
    GameObject* getRandomLocked();
    void unlockFromBonus();
    bool isUnlocked(int id) const;
    /// The shop is up and taking taps.
    static bool isOpen();
    /// Left Alt held in a development build: the developer shortcuts.
    bool developerKeyHeld();

private:
    Routine purchase(int index);
    Routine saveBonusSkinLater();
    void playPurchaseSound();
    /// Skin `id`'s box on the page on show, if the shop is open.
    SkinBox* shownBox(int id) const;
    void setUnlockable(bool unlockable);
    void storeSkins();
    Random random_;
};

} // namespace bb
