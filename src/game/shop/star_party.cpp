/*
 * Puts stars round a rectangle's border and moves each by hand until it has shrunk away. Show
 * makes them all in one pass, and Init gives each star a border point, an outward velocity and a
 * size. From then on the star's own Update moves, turns, shrinks and finally destroys it; the
 * party keeps no list.
 */
#include "game/shop/star_party.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/random/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_kit.h"

namespace bb {

namespace {
constexpr float kGravity = -400, kLaunch = 300;
// The engine's Random service comes first; the local generator serves only an engine without one.
float random01(Scene& s) {
    Random* r = s.engine().service<Random>();
    static Random own;
    return (r ? *r : own).value();
}
} // namespace

Vec3 StarParticle::GetPos(Vec3 pos1, Vec3 pos2, float p1, float p2, float p) {
    return pos1 + (pos2 - pos1) * ((p - p1) / (p2 - p1));
}

void StarParticle::Init(RectTransform& r, int index, int amount, float s, float maxSpeed) {
    scale = s;
    Vec2 size = r.rect().size();
    float a = size.x, b = size.y, perimeter = 2 * a + 2 * b;
    // Stars live in the box's own canvas units, centred on it.
    const Vec3 c{};
    Vec3 hx{a / 2 * scale, 0, 0}, hy{0, b / 2 * scale, 0};
    Vec3 tl = c - hx + hy, tr = c + hx + hy, br = c + hx - hy, bl = c - hx - hy;
    // Running shares of the perimeter: a 300 by 100 box has 800, so the corners fall at 0.375, 0.5
    // and 0.875.
    float top = a / perimeter, right = top + b / perimeter, bottom = right + a / perimeter;
    float p = float(index) / float(amount) + 0.1f * random01(scene());
    if (p < top) pos = GetPos(tl, tr, 0, top, p);
    else if (p < right) pos = GetPos(tr, br, top, right, p);
    else if (p < bottom) pos = GetPos(br, bl, right, bottom, p);
    else pos = GetPos(bl, tl, bottom, 1, p); // past 1 it runs on beyond the top-left corner
    move = (pos - c) * lerp(0.5f, 1.0f, random01(scene()));
    // Divides the sideways part by the aspect ratio, so a box twice as wide as high does not throw
    // its stars mostly sideways.
    if (b > 0 && a / b > 0) move.x /= a / b;
    if (onlyUp) move.y = std::fabs(move.y);
    speed = lerp(maxSpeed / 4, maxSpeed, random01(scene()));
    // Speed sets the lifetime too: with maxSpeed 1 a star lives 0.75 to 3 seconds, and faster ones
    // last longer.
    move = move.magnitude() > 0.00001f ? move.normalized() * speed * kLaunch : Vec3{};
    starScale_ = lerp(0.5f, 1.5f, random01(scene()));
    place();
}

void StarParticle::place() {
    ui_kit::rectOf(gameObject()).anchoredPosition = {pos.x, pos.y};
}

void StarParticle::Update() {
    float dt = engine().time().unscaledDeltaTime;
    move += Vec3{0, kGravity, 0} * dt;
    pos += move * scale * dt;
    place();
    transform().setLocalEulerAngles({0, 0, 90 - std::atan2(-move.y, move.x) * kRad2Deg});
    age_ += dt;
    float life = speed * 3;
    // The age is capped so that a long last frame cannot run the ease past its end.
    float k = ease(Ease::InOutCubic, 1, 0.001f, std::min(age_, life), life);
    transform().setLocalScale(Vec3::one() * (k * starScale_));
    if (age_ >= life) scene().destroy(gameObject());
}

void StarParty::Show() {
    if (!parentTRN || !partyTRN) return;
    const float s = 1; // the stars share the box's canvas units
    for (int i = 0; i < amount; ++i) {
        // Stars are centred on parentTRN; only the size of partyTRN is used.
        GameObject& star = ui_kit::box(scene(), "star", *parentTRN, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {34, 34}});
        ui_kit::rounded(star, ui_kit::kGold, 8).outlineWidth = 3;
        star.addComponent<StarParticle>().Init(*partyTRN, i, amount, s, size * maxSpeed);
    }
}

} // namespace bb
