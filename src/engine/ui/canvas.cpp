/*
 * Derives the scale between canvas units and pixels from the current window size on each call, so
 * a resize needs no handling here. Enabling adds the canvas to the scene's UiSystem; disabling
 * takes it out.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace bb {

float Canvas::scaleFor(Vec2 window, Vec2 reference, CanvasScaleMode mode, float match) {
    // Falling back to 1 keeps size() from dividing by zero while the window has no area.
    if (reference.x <= 0 || reference.y <= 0 || window.x <= 0 || window.y <= 0) return 1;
    float rw = window.x / reference.x, rh = window.y / reference.y;
    if (mode == CanvasScaleMode::Expand) return std::min(rw, rh);
    float t = std::clamp(match, 0.0f, 1.0f);
    // Blending the logarithms treats doubling and halving alike: ratios 2 and 0.5 at t = 0.5 give
    // 1, where a linear blend gives 1.25.
    return std::exp2(std::log2(rw) * (1 - t) + std::log2(rh) * t);
}

Vec2 Canvas::windowSize() const {
    const Screen& s = engine().input().screen();
    return {float(s.width), float(s.height)};
}

float Canvas::scaleFactor() const {
    return scaleFor(windowSize(), referenceResolution, scaleMode, matchWidthOrHeight);
}

Vec2 Canvas::size() const { return windowSize() / scaleFactor(); }

RectTransform& Canvas::rectTransform() const {
    RectTransform* r = gameObject().getComponent<RectTransform>();
    return r ? *r : gameObject().addComponent<RectTransform>();
}

void Canvas::Awake() { (void)rectTransform(); }

void Canvas::OnEnable() { scene().system<UiSystem>().addCanvas(*this); }

void Canvas::OnDisable() {
    if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

} // namespace bb
