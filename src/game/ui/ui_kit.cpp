/*
 * Small builders that the screens use to make their interface in code. box and fill create an
 * object and lay it out, the shape functions add an image to it, and button puts a shadowed face
 * and a tap handler on an object that is already placed. Siblings draw in the order they are
 * created, so callers add captions and icons after the button.
 */
#include "game/ui/ui_kit.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bb::ui_kit {

// The object must have a RectTransform, since the pointer is used without a test.
RectTransform& rectOf(GameObject& go) { return *go.getComponent<RectTransform>(); }

void place(GameObject& go, const Place& p) {
    RectTransform& r = rectOf(go);
    r.setAnchor(p.anchor);
    r.pivot = p.pivot;
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
}

GameObject& box(Scene& scene, const std::string& name, Transform& parent, const Place& p) {
    GameObject& go = createUiObject(scene, name, &parent);
    place(go, p);
    return go;
}

// The child follows its parent's size. The skip button relies on this: its animation changes only
// the root's width, and the face stretches along.
GameObject& fill(Scene& scene, const std::string& name, Transform& parent) {
    GameObject& go = createUiObject(scene, name, &parent);
    rectOf(go).stretch();
    return go;
}

namespace {
Image& shaped(GameObject& go, Color c, ImageShape shape, float cornerRadius) {
    Image& img = go.addComponent<Image>();
    img.color = c;
    img.shape = shape;
    img.cornerRadius = cornerRadius;
    // Off by default, so an icon or mark lying over a button leaves the tap to the button's face;
    // button turns it on for that face.
    img.raycastTarget = false;
    return img;
}
} // namespace

Image& rect(GameObject& go, Color c) { return shaped(go, c, ImageShape::Rect, 0); }
Image& rounded(GameObject& go, Color c, float cornerRadius) {
    return shaped(go, c, ImageShape::RoundedRect, cornerRadius);
}
Image& disc(GameObject& go, Color c) { return shaped(go, c, ImageShape::Circle, 0); }

Text& label(GameObject& go, const std::string& text, float fontSize, Color c) {
    Text& t = go.addComponent<Text>();
    t.text = text;
    t.style.fontSize = fontSize;
    t.style.wrap = false;
    t.color = c;
    // Outline, shadow and smallest size scale with the font: size 50 gets an outline of 3, a
    // shadow 3.5 below and a minimum of 25.
    t.outlineWidth = fontSize * 0.06f;
    t.outlineColor = Color(0, 0, 0, 0.35f);
    t.shadowOffset = {0, -fontSize * 0.07f};
    t.shadowColor = Color(0, 0, 0, 0.3f);
    t.minFontSize = fontSize * 0.5f;
    return t;
}

Image& pill(Scene& scene, GameObject& go, Color c, float radius) {
    GameObject& shadow = createUiObject(scene, "shadow", &go.transform());
    rectOf(shadow).stretch(-4, -14, -4, 6);
    Image& s = rounded(shadow, kShade, radius);
    s.feather = 12;
    // The face is a sibling after the shadow, so it draws on top of it.
    GameObject& face = fill(scene, "face", go.transform());
    return rounded(face, c, radius);
}

Button& button(Scene& scene, GameObject& go, Color c, float radius) {
    Image& img = pill(scene, go, c, radius);
    // Needs the size already set on `go`. A circle is used only when the radius covers half of
    // both sides: 220 by 220 with radius 110 qualifies, 420 by 110 with radius 55 stays a rounded
    // rectangle.
    if (radius >= rectOf(go).sizeDelta.x / 2 && radius >= rectOf(go).sizeDelta.y / 2)
        img.shape = ImageShape::Circle;
    img.raycastTarget = true;
    Button& b = go.addComponent<Button>();
    b.targetGraphic = &img;
    return b;
}

Tween popIn(Transform& t, float seconds) {
    // Set to zero at once, so the object is not seen at full size before the tween starts. OutBack
    // then grows it a little past 1 before it settles.
    t.setLocalScale(Vec3::zero());
    return tween::scale(t, 1.0f, seconds).setEase(Ease::OutBack);
}

} // namespace bb::ui_kit
