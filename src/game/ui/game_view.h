#pragma once
// The in-game HUD: the current and next level badges with the progress between them, the score
// and best score, the coin counter, the boss banner, the grade words and the floating points.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "game/ui/view_script.h"

namespace bb {

class Animator;
class Image;
class Scene;
class Text;
class Transform;
struct ScoreFeedback;

class GameView : public ViewScript {
public:
    static Ref<GameView> instance;

    Ref<Image> nextLevel, prevLevel;
    Ref<Text> nextLevelTxt, prevLevelTxt;
    /// Coin counter; its state machine refreshes it on "pop".
    Ref<Text> coinTxt;
    /// Score; its state machine counts up on "pop".
    Ref<Text> scoreTxt;
    Ref<Text> bestScoreTxt;
    /// Boss banner (BossTextBehaviour, trigger "hide").
    Ref<GameObject> bossTxt;
    /// Grade word of the struck surface, and of the tap's timing.
    Ref<Animator> cool, wobbleCool;
    Ref<GameObject> homeIcon;
    /// Fill of the bar between the badges: how far up the level the ball is.
    Ref<Image> progressFill;
    /// Parent of the floating points texts.
    Ref<Transform> pointsLayer;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

    /// Badges, score lines and banner for the level in the record.
    void SetupLevel();
    /// Fires `anim` on the surface grade word with its accuracy (0 good, 1 great, 2 perfect).
    void PopCool(const std::string& anim, int accuracy);
    /// The timing grade word (accuracy 1 to 3) with the combo after it.
    void PopWobble(int accuracy, int combo);
    /// A floating "+N" over a world point, and the score counting up to include it.
    void ShowPoints(const ScoreFeedback& f);
    /// The coin counter shows the current total.
    void PopCoins();
    /// The goal is passed: the next badge takes the current badge's colour.
    void MarkNextLevelReached();
    /// The live score: the ball's while a level is played, else the record's.
    int currentScore() const;

    /// The floating points texts made so far (for tests and the picture of the HUD).
    int pointsShown = 0;

private:
    float progressStartY_ = 0;
    bool progressStarted_ = false;
};

/// Builds the HUD on `canvas` (hidden until its first frame).
GameView& buildGameView(Scene& scene, Transform& canvas);

} // namespace bb
