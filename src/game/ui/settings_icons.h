#pragma once
// The settings screen's icons, drawn in code from rounded shapes: a speaker with sound waves
// (or a cross when muted), a phone with shake marks (or struck through when vibration is off),
// and the gear that opens the screen. Each is built inside `parent`, about 100 units square.
namespace bb {

class GameObject;
class Scene;
class Transform;
struct Color;

namespace settings_icons {

GameObject& speaker(Scene& scene, Transform& parent, bool on, Color ink);
/// `paper` is the colour behind the icon (the phone's screen, the gear's hole).
GameObject& phone(Scene& scene, Transform& parent, bool on, Color ink, Color paper);
GameObject& gear(Scene& scene, Transform& parent, Color ink, Color paper);

} // namespace settings_icons
} // namespace bb
