#pragma once
// The level completed screen: up when the ball passes the goal. When the level's end has
// played out it banks the level's coins into the player's total and moves to the next level,
// after the coin-bonus offer when the player's group has one.
#include "engine/scene/object.h"
#include "game/ui/view_script.h"

namespace bb {

class Scene;
class Text;
class Transform;

class LevelCompletedView : public ViewScript {
  public:
    static Ref<LevelCompletedView> instance;
    /// The level-clear caption.
    Ref<GameObject> levelClearTxt;
    /// The coin-bonus offer: the claim button (video) and the next-level button.
    Ref<GameObject> bonusOffer;
    Ref<Text> bonusRatioTxt;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    /// The level's end has played out: bank the coins and advance.
    void LevelDone();
    /// After the ball has dropped out of the picture: puts up the coin-bonus offer when the
    /// level has one (which then finishes the level itself) and says so.
    bool OfferCoinBonus();
    void OnNextLevelButtonClicked();
    void OnShowRewardVideoButtonClicked();
    /// Every released coin flies to the counter ("collect").
    void CollectAllCoins();
    void BonusCoinLevelDone();

    /// One of the ways out of the level has started (they bank the coins once, then advance).
    bool finishing() const { return finishing_; }

  private:
    /// Claims the one way out of the level; false when another has already started.
    bool claimFinish();
    void bankAndAdvance(bool save);
    Routine nextLevelRoutine();
    Routine bonusCoinRoutine();
    /// The bonus: coins worth (ratio - 1) times the level's, burst from the last block struck.
    void releaseBonusCoins();
    bool finishing_ = false;
};

LevelCompletedView& buildLevelCompletedView(Scene& scene, Transform& canvas);

} // namespace bb
