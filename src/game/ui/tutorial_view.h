#pragma once
// The first-play hints: "swipe" (drag down to bend the stick) when the first level loads, and
// "tap" at the top of the first jump in front of a block. Each pauses the game until the player
// touches the screen. Progress is kept under "tutorialState"; only a finished tutorial survives
// a restart of the application.
#include <memory>

#include "engine/anim/state_behaviour.h"
#include "game/ui/view_script.h"

namespace bb {

class Animator;
class AnimatorController;
class Scene;
class Text;
class Transform;

enum class TutorialState { ready = 0, swipe = 1, swiped = 2, tap = 3, done = 4 };

class TutorialView : public ViewScript {
  public:
    static Ref<TutorialView> instance;
    Ref<Text> label;
    /// Bool "Tap": false shows the swipe hint, true the tap hint.
    Ref<Animator> animator;

    TutorialState state() const { return state_; }
    /// Sets the state and stores it under "tutorialState".
    void setState(TutorialState s);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void ShowSwipe();
    void ShowTap();

  private:
    /// Stores `s`, picks the hint and pauses the game while it fades in.
    void showHint(TutorialState s, bool tap);
    TutorialState state_ = TutorialState::ready;
};

/// The moving finger of the two hints; runs in unscaled time while the game is paused.
class TutorialHint : public StateBehaviour {
  public:
    explicit TutorialHint(bool tapHint = false) : tap(tapHint) {}
    bool tap;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// A fingertip over the ring it leaves where it touches: the two children `TutorialHint` moves.
void buildTutorialFinger(Scene& scene, Transform& hint);

/// States "swipe" and "tap", chosen by the bool "Tap".
std::shared_ptr<const AnimatorController> tutorialController();

TutorialView& buildTutorialView(Scene& scene, Transform& canvas);

} // namespace bb
