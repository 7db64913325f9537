/*
 * Draws the settings icons from plain rounded bars and discs instead of pictures. Every icon is a
 * holder with its shapes placed around the centre by part, in the caller's ink colour. Cut-outs
 * are shapes in the paper colour laid over the ink, so paper should match what lies behind the
 * icon.
 */
#include "game/ui/settings_icons.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/ui_kit.h"

namespace bb::settings_icons {

using namespace ui_kit;

namespace {

GameObject& part(Scene& s, Transform& parent, const char* name, Vec2 at, Vec2 size, float degrees = 0) {
    GameObject& go = box(s, name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, at, size});
    if (degrees != 0) go.transform().setLocalEulerAngles({0, 0, degrees});
    return go;
}

// Two bars crossing at `at`: the "off" mark.
void cross(Scene& s, Transform& parent, Vec2 at, float size, Color c) {
    // The corner radius is half the bar's thickness of 0.22 times the size, which makes the ends
    // round.
    for (float degrees : {45.0f, -45.0f}) rounded(part(s, parent, "cross", at, {size, size * 0.22f}, degrees), c, size * 0.11f);
}

// An arc of a sound wave to the right of `centre`, as three short bars along it.
void wave(Scene& s, Transform& parent, Vec2 centre, float radius, Color c) {
    for (float degrees : {-40.0f, 0.0f, 40.0f}) {
        float a = degrees * 3.14159265f / 180;
        // Each bar sits on the circle and is turned by the same angle, so its long side follows
        // the arc. With radius 26 at 40 degrees it lies about 19.9 right and 16.7 up from the
        // centre and is 18.7 long.
        Vec2 at{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        rounded(part(s, parent, "wave", at, {9, radius * 0.72f}, degrees), c, 4.5f);
    }
}

} // namespace

GameObject& speaker(Scene& s, Transform& parent, bool on, Color ink) {
    GameObject& icon = part(s, parent, on ? "soundOn" : "soundOff", {}, {110, 110});
    Transform& t = icon.transform();
    rounded(part(s, t, "box", {-30, 0}, {26, 36}), ink, 5);
    // The cone: a square turned 45 degrees, half hidden behind the box.
    rounded(part(s, t, "cone", {-14, 0}, {40, 40}, 45), ink, 6);
    if (on) {
        // Both arcs share one centre, so the radii 26 and 44 make them spread outwards from the
        // cone.
        wave(s, t, {-6, 0}, 26, ink);
        wave(s, t, {-6, 0}, 44, ink);
    } else {
        cross(s, t, {30, 0}, 40, ink);
    }
    return icon;
}

GameObject& phone(Scene& s, Transform& parent, bool on, Color ink, Color paper) {
    GameObject& icon = part(s, parent, on ? "vibrateOn" : "vibrateOff", {}, {110, 110});
    Transform& t = icon.transform();
    rounded(part(s, t, "phone", {}, {50, 82}), ink, 12);
    rounded(part(s, t, "screen", {0, 4}, {34, 52}), paper, 4);
    rounded(part(s, t, "button", {0, -27}, {12, 6}), ink, 3);
    if (on) {
        // The side mirrors the shake marks, at 38 and 50 to the left and right of the phone.
        for (float side : {-1.0f, 1.0f}) {
            rounded(part(s, t, "shake", {side * 38, 8}, {8, 26}), ink, 4);
            rounded(part(s, t, "shake", {side * 50, -4}, {8, 18}), ink, 4);
        }
    } else {
        rounded(part(s, t, "strike", {}, {104, 10}, -50), ink, 5);
    }
    return icon;
}

GameObject& gear(Scene& s, Transform& parent, Color ink, Color paper) {
    GameObject& icon = part(s, parent, "gear", {}, {100, 100});
    Transform& t = icon.transform();
    // Each bar crosses the centre and gives two teeth, so four bars 45 degrees apart make eight.
    // At 84 long they stand 10 out from the wheel of 64 on either side.
    for (int i = 0; i < 4; ++i) rounded(part(s, t, "tooth", {}, {84, 20}, 45.0f * float(i)), ink, 5);
    disc(part(s, t, "wheel", {}, {64, 64}), ink);
    disc(part(s, t, "hole", {}, {26, 26}), paper);
    return icon;
}

} // namespace bb::settings_icons
