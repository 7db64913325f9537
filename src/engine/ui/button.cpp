/*
 * Turns pointer events into clicks and an eased pressed look. The handlers record in pressedOver_
 * whether a press is over the control; Update moves look_ toward 1 or 0 from that, and applyLook
 * maps it to scale and tint.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace bb {

Graphic* Button::graphic() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
    return targetGraphic.get();
}

void Button::Start() { applyLook(0); }

void Button::Update() {
    float target = pressedOver_ && isInteractable() ? 1.0f : 0.0f;
    // A 0.016 s frame with a 0.08 s fade moves the look by 0.2; a fade of 0 skips the division and
    // jumps at once.
    float step = fadeDuration > 0 ? engine().time().unscaledDeltaTime / fadeDuration : 1.0f;
    look_ = look_ < target ? std::min(target, look_ + step) : std::max(target, look_ - step);
    applyLook(look_);
}

void Button::OnDisable() {
    pressedOver_ = false;
    look_ = 0;
    applyLook(0);
}

void Button::onPointerUp(bool over) {
    pressedOver_ = false;
    if (over && isInteractable()) onClick.invoke();
}

void Button::applyLook(float t) {
    if (RectTransform* r = gameObject().getComponent<RectTransform>())
        r->feedbackScale = 1 + (pressedScale - 1) * t;
    if (Graphic* g = graphic())
        g->tint = isInteractable() ? lerp(normalColor, pressedColor, t) : disabledColor;
}

} // namespace bb
