/*
 * Shows, hides and fades a screen by switching its container and writing its group's alpha. Show
 * works at once, while both fades run as routines on the shared stepping loop. The static
 * activeView is common to the screens and moves to whichever was revealed last.
 */
#include "game/ui/view_script.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"

namespace bb {

Ref<ViewScript> ViewScript::activeView;

float fadeEase(float start, float end, float elapsed, float duration) {
    return ease(Ease::InOutQuad, start, end, elapsed, duration);
}

void ViewScript::Awake() { Hide(); }

void ViewScript::OnDestroy() {
    // A screen revealed later has already taken this place and must keep it.
    if (activeView.get() == this) activeView.reset();
}

void ViewScript::Hide() {
    if (container) container->setActive(false);
    active = false;
}

void ViewScript::Show() {
    reveal();
    active = true;
}

// Leaves `active` alone, so FadeIn can show the visuals before taps count.
void ViewScript::reveal() {
    if (container) container->setActive(true);
    activeView = this;
}

float ViewScript::alpha() const { return fade ? fade->alpha : 1; }

void ViewScript::setAlpha(float a) {
    if (fade) fade->alpha = a;
}

void ViewScript::FadeIn(float duration) {
    reveal();
    setAlpha(0);
    startRoutine(fadeInRoutine(duration));
}

void ViewScript::FadeOut(float wait) {
    reveal();
    setAlpha(1);
    startRoutine(fadeOutRoutine(wait));
}

Routine ViewScript::fadeSteps(float from, float to, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        setAlpha(fadeEase(from, to, elapsed, duration));
        co_await EndOfFrame{};
        elapsed = std::min(duration, elapsed + engine().time().unscaledDeltaTime);
    }
    // Lands exactly on the end value, and at once when the duration is zero.
    setAlpha(to);
}

Routine ViewScript::fadeInRoutine(float duration) {
    co_await fadeSteps(0, 1, duration);
    active = true;
}

Routine ViewScript::fadeOutRoutine(float wait) {
    co_await WaitForSeconds{wait};
    co_await fadeSteps(1, 0, 0.5f);
}

} // namespace bb
