#pragma once
// The screens' shared look: the colours of the interface and small builders for the pieces
// every screen is made of (rectangles, labels, pills, round buttons). Everything is drawn in
// code, so the game ships no interface images.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace bb {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

namespace ui_kit {

inline const Color kGold = Color::rgb8(255, 200, 40);
inline const Color kBlue = Color::rgb8(0, 129, 255);
inline const Color kGreen = Color::rgb8(39, 176, 0);
inline const Color kOrange = Color::rgb8(255, 130, 0);
inline const Color kRed = Color::rgb8(235, 40, 60);
inline const Color kInk = Color::rgb8(30, 32, 48);
inline const Color kShade = Color(0, 0, 0, 0.28f);

/// Where a UI object sits: anchor (both corners at one point), pivot, offset and size, canvas units.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
};

GameObject& box(Scene& scene, const std::string& name, Transform& parent, const Place& p);
/// Moves an existing UI object to `p`.
void place(GameObject& go, const Place& p);
/// A full-size child of `parent`.
GameObject& fill(Scene& scene, const std::string& name, Transform& parent);
RectTransform& rectOf(GameObject& go);
/// Images on `go` that take no presses: a rectangle, a rounded rectangle, a circle or ellipse.
Image& rect(GameObject& go, Color c);
Image& rounded(GameObject& go, Color c, float cornerRadius);
Image& disc(GameObject& go, Color c);
/// A bold label with a soft outline and drop shadow, legible over the level.
Text& label(GameObject& go, const std::string& text, float fontSize, Color c = Color::white());
/// A pill with a blurred shadow below it (both children of `go`); returns the pill's image.
Image& pill(Scene& scene, GameObject& go, Color c, float radius);
/// A tappable pill or disc with a shadow and a press look.
Button& button(Scene& scene, GameObject& go, Color c, float radius);
/// Grows `t` from nothing to full size over `seconds`, overshooting a little at the end.
Tween popIn(Transform& t, float seconds);

} // namespace ui_kit
} // namespace bb
