#pragma once
// The in-game HUD: the current and next level badges with the climb between them, the score
// and best score, the coin counter, the boss banner and the grade words.
#include <functional>
#include <optional>

#include <gmpxx.h>

#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "game/ui/view_script.h"

namespace bb {

class HitFeedback;
class Image;
class Scene;
class Text;
class Transform;

class GameView : public ViewScript {
  public:
    static Ref<GameView> instance;
    /// Canvas units from the top edge to the row of level badges and the climb bar.
    static constexpr float kLevelRowY = -215;

    Ref<Image> nextLevel, prevLevel;
    Ref<Text> nextLevelTxt, prevLevelTxt;
    /// Coin counter; its state machine (`CoinTextAppear::counter`) refreshes it on "pop".
    Ref<Text> coinTxt;
    /// Score; its state machine counts up on "pop".
    Ref<Text> scoreTxt;
    Ref<Text> bestScoreTxt;
    /// Boss banner (BossTextBehaviour, trigger "hide").
    Ref<GameObject> bossTxt;
    /// "Last Poke": up from the goal until the final poke lands (or the ball drops below it).
    Ref<GameObject> lastPokeTxt;
    Ref<GameObject> homeIcon;
    /// Fill of the bar between the badges: how far up the level the ball has climbed.
    Ref<Image> progressFill;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

    /// Badges, score lines and banner for the level in the record.
    void SetupLevel();
    /// The best-score line shows the record's best score.
    void ShowBestScore();
    /// The balance and the level's coins on the counter, as they are now (after a purchase).
    void ShowCoins();
    /// Puts up the boss banner ("Tricky Level!" in rainbow colours when `tricky`).
    void ShowBossBanner(bool tricky);
    /// Takes the boss banner and the final-poke hint down.
    void HideBanners();
    /// Puts the final-poke hint up or takes it down.
    void ShowLastPokeHint(bool show);
    /// The goal is passed: the next badge takes the current badge's colour.
    void MarkNextLevelReached();
    /// Takes over the score counter the score feedback made and styles it with the grade words
    /// (the feedback drives the words itself).
    void adopt(HitFeedback& feedback);
    /// Winds the coin counter from `from` down to `to` over `seconds` of real time, then calls
    /// `then` (coins of a skipped attempt are not kept, and the player sees them go).
    void CountCoinsDown(mpz_class from, mpz_class to, float seconds, std::function<void()> then);

  private:
    Routine countCoinsDown(mpz_class from, mpz_class to, float seconds, std::function<void()> then);
};

/// Builds the HUD on `canvas` (hidden until its first frame).
GameView& buildGameView(Scene& scene, Transform& canvas);

/// Where flying coins should land: the window point (pixels, origin bottom-left) of the HUD's
/// coin icon; none without a HUD. Call `CoinTextAppear::pop()` as each one arrives.
std::optional<Vec2> coinCounterWindowPoint();

} // namespace bb
