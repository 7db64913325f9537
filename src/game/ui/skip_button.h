#pragma once
// The skip offer during play: once the player has been on the level a while (45 s since the
// last completed level and 5 s since the first jump), a button offers to skip it for a video.
// It opens wide for 4 s, then folds to its icon.
#include <functional>
#include <memory>

#include "engine/anim/state_behaviour.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/records/save_date_time.h"

namespace bb {

class Animator;
class AnimatorController;
class Button;
class Scene;
class Text;
class Transform;

class SkipButton : public Behaviour {
  public:
    static Ref<SkipButton> instance;
    bool isMinimized = true;
    bool isShowing = false;
    /// Seconds since the first jump of the attempt.
    float showAfterSecondsInGame = 5;
    /// Seconds since the last level was completed.
    float showAfterLastSolved = 45;
    bool levelStarted = false;
    SaveDateTime levelStartedTime;
    /// States "Maximize" and "Minimize".
    Ref<Animator> anim;
    Ref<Button> button;
    Ref<Text> skipText;
    /// The wall clock (tests set their own).
    std::function<SaveDateTime()> now = SaveDateTime::now;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void LevelStarted();
    void LevelCompleted();
    void LevelFailed();
    void HideButton();
    void ShowButton();
    void Maximize();
    void Minimize();

  private:
    bool dueToShow() const;
    Tween pendingMinimize_;
};

/// Opens or folds the button over its state: the width and the caption's opacity.
class SkipButtonSize : public StateBehaviour {
  public:
    explicit SkipButtonSize(bool opening = true) : opens(opening) {}
    /// The state opens the button (else it folds it).
    bool opens;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

std::shared_ptr<const AnimatorController> skipButtonController();

SkipButton& buildSkipButton(Scene& scene, Transform& canvas);

} // namespace bb
