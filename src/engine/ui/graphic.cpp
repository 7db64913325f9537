/*
 * Makes sure a graphic has a rectangle, adding one if its object lacks it, and combines its colour
 * with tint and group alpha.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace bb {

RectTransform& Graphic::rectTransform() const {
    RectTransform* r = gameObject().getComponent<RectTransform>();
    return r ? *r : gameObject().addComponent<RectTransform>();
}

Color Graphic::finalColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}

void Graphic::Awake() { (void)rectTransform(); }

} // namespace bb
