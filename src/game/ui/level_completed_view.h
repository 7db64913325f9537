#pragma once
// The level completed screen: up when the ball passes the goal. When the level's end has
// played out it banks the level's coins into the player's total and moves to the next level,
// after the coin-bonus offer when the player's group has one.
#include <functional>
#include <vector>

#include "engine/math/vec.h"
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

    /// Makes `count` extra coin objects at `at`, spread evenly when `spread`; the bonus block
    /// installs it. Without it the bonus routine adds no coin objects.
    static std::function<std::vector<Ref<GameObject>>(int count, Vec3 at, bool spread)> generateCoins;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    /// The level's end has played out: bank the coins and advance.
    void LevelDone();
    /// After the ball has dropped out of the picture: the coin-bonus offer when there is one,
    /// else `LevelDone` after 1.5 s.
    void OfferBonusOrFinish();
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
    Routine finishSoon();
    bool finishing_ = false;
};

LevelCompletedView& buildLevelCompletedView(Scene& scene, Transform& canvas);

} // namespace bb
