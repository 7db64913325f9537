#pragma once
// The base of every overlay screen: shows, hides and fades the screen's visuals as a whole and
// records whether the screen takes taps. Fades step in unscaled time, so they also run while
// the game is paused.
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class CanvasGroup;
class GameObject;

/// Quadratic ease-in-out from `start` to `end`, `elapsed` of `duration` seconds in.
float fadeEase(float start, float end, float elapsed, float duration);

class ViewScript : public Behaviour {
  public:
    /// Root of the screen's visuals; shown and hidden as a whole.
    Ref<GameObject> container;
    /// Opacity of the whole screen.
    Ref<CanvasGroup> fade;
    /// The screen takes taps.
    bool active = false;
    /// The screen most recently shown or faded.
    static Ref<ViewScript> activeView;

    /// The creation hook: screens start hidden.
    void Awake() override;
    void OnDestroy() override;
    virtual void Hide();
    virtual void Show();
    /// Fades in over `duration` seconds; taps count once it has ended.
    virtual void FadeIn(float duration);
    /// Waits `wait` seconds of game time, then fades out over 0.5 s (the container stays active).
    virtual void FadeOut(float wait);

    float alpha() const;
    void setAlpha(float a);

  private:
    Routine fadeInRoutine(float duration);
    Routine fadeOutRoutine(float wait);
    Routine fadeSteps(float from, float to, float duration);
    void reveal();
};

} // namespace bb
