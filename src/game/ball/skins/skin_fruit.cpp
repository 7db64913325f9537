// The fruit: shaped bodies with their peel painted on, and stems, leaves and crowns on top.
#include <array>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "game/ball/skins/skin_kit.h"
#include "game/ball/skins/skin_looks.h"
#include "game/ball/skins/skin_paint.h"
#include "game/ball/skins/skin_shapes.h"

namespace bb {

namespace {

using namespace skin_shapes;
namespace sp = skin_paint;

const Color kLeaf = Color::hex(0x4caf3a), kDarkLeaf = Color::hex(0x2f7d2a), kStem = Color::hex(0x7a4a26);

/// A peel with pores: the base colour, a mottle, and small darker dimples.
Color peel(Vec3 d, Color base, Color shade, Color pore) {
    // The mottle stops at 70% of `shade`, so some `base` is left. Pores come from the noise's
    // peaks alone: the blend starts at 0.695 and is full at 0.745.
    Color c = lerp(base, shade, sp::fractal(d, 3) * 0.7f);
    return lerp(c, pore, sp::step(0.72f, sp::noise(d * 46), 0.05f) * 0.8f);
}

/// A stem on top at `height` units from the centre, with a leaf beside it when `leaf`.
void stem(SkinKit& k, float height, bool leaf, float tilt = 12) {
    // The cylinder is 0.22 tall about its middle, so before the tilt it runs from `height` - 0.03
    // to `height` + 0.19. `height` therefore has to follow the body's radius at the top.
    k.part(k.body, cylinder(6), paint(kStem), {0, height + 0.08f, 0}, {0.06f, 0.22f, 0.06f}, {tilt, 0, 0});
    if (leaf) k.part(k.body, smoothBall(), paint(kLeaf), {0.16f, height + 0.04f, 0.02f}, {0.3f, 0.04f, 0.14f}, {0, -20, 18});
}

/// Flat pointed leaves round the top, as on a tomato or a strawberry, drooping a little.
void calyx(SkinKit& k, float height, int leaves, float length, Color c) {
    // Lays the cone's y axis along +x, about 19 degrees below level. Local x ends up near
    // vertical, which is why the leaf's size is thinnest in x.
    const Quat droop = Quat::fromToRotation(Vec3::up(), Vec3{1, -0.35f, 0}.normalized());
    for (int i = 0; i < leaves; ++i) {
        // The droop applies first, then the turn about y; the other way round, all the leaves
        // would point toward +x.
        Quat turn = Quat::angleAxis(360.0f * float(i) / float(leaves), Vec3::up()) * droop;
        // The centre lies 0.45 of the length out and half a cone is 0.5, so the bases cross the
        // axis slightly and leave no gap.
        GameObject& leaf = k.part(k.body, cone(4), paint(c), Vec3{0, height, 0} + turn * Vec3::up() * (length * 0.45f),
                                  {0.03f, length, 0.17f});
        leaf.transform().setLocalRotation(turn);
    }
}

void orange(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        return peel(d, Color::hex(0xff9a1f), Color::hex(0xf07d12), Color::hex(0xc9620e));
    }));
    stem(k, 0.58f, true);
}

void blueberry(SkinKit& k) {
    k.shapeBody(roundBody([](Vec3 d) { return ellipsoid(d, {0.62f, 0.54f, 0.62f}); }));
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0x3a4b8f), Color::hex(0x7f92c8), sp::fractal(d, 2.5f) * 0.9f);
        // `d` is a unit direction, so 0.9 is about 64 degrees up; the crown's points, at 74
        // degrees, stand inside this dark patch.
        return lerp(c, Color::hex(0x2a2f5c), sp::step(0.9f, d.y, 0.03f));
    }));
    // The crown: five little points round a hollow on top.
    for (int i = 0; i < 5; ++i) k.onSurface(k.body, cone(4), paint(Color::hex(0x2a2f5c)), 72.0f * float(i), 74, {0.1f, 0.16f, 0.1f}, -0.08f);
}

void lemon(SkinKit& k) {
    k.shapeBody(roundBody([](Vec3 d) {
        // The high power keeps the tips narrow: it adds 0.1 at |x| = 1, but only about 0.004 at
        // 0.9.
        float tips = std::pow(std::fabs(d.x), 30.0f) * 0.1f;
        return ellipsoid(d, {0.72f, 0.55f, 0.55f}) + tips;
    }));
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = peel(d, Color::hex(0xffe23a), Color::hex(0xf5cf1e), Color::hex(0xd8ae12));
        return lerp(c, Color::hex(0xb8c83a), sp::step(0.9f, std::fabs(d.x), 0.05f) * 0.6f);
    }));
}

void melon(SkinKit& k) {
    k.shapeBody(roundBody([](Vec3 d) { return ellipsoid(d, {0.63f, 0.6f, 0.63f}); }));
    k.paintBody(sp::paintRound([](Vec3 d) {
        float around = std::atan2(d.z, d.x);
        // Seven is a whole number, so the sine matches where atan2 jumps from pi to -pi. The other
        // terms bend the stripes.
        float stripe = std::sin(around * 7 + 2.2f * sp::fractal(d, 2.2f, 2) + 1.4f * std::sin(d.y * 7));
        Color light = lerp(Color::hex(0x9ed468), Color::hex(0x7fbf4e), sp::fractal(d, 6));
        Color dark = lerp(Color::hex(0x2f6e2a), Color::hex(0x24561f), sp::fractal(d, 8));
        return lerp(light, dark, sp::step(0.05f, stripe, 0.25f));
    }));
    stem(k, 0.58f, false);
}

void apple(SkinKit& k) {
    auto radius = [](Vec3 d) {
        float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kRad2Deg;
        // Each term is 1 at its pole and falls to 1/e at 22 or 20 degrees from it, denting the
        // ends. The top radius is 0.6 * 1.07 * 0.72 = 0.46, the height given to `stem`; change
        // them together.
        float top = std::exp(-std::pow((90 - lat) / 22, 2.0f)), bottom = std::exp(-std::pow((90 + lat) / 20, 2.0f));
        return 0.6f * (1 + 0.07f * d.y) * (1 - 0.28f * top - 0.18f * bottom);
    };
    k.shapeBody(roundBody(radius));
    k.paintBody(sp::paintRound([](Vec3 d) {
        float streak = sp::noise(Vec3{std::atan2(d.z, d.x) * 5, d.y * 1.5f, 0});
        Color c = lerp(Color::hex(0xe0262c), Color::hex(0xa8141e), sp::fractal(d, 2.5f) * 0.8f);
        c = lerp(c, Color::hex(0xf06a3a), streak * 0.35f);
        return lerp(c, Color::hex(0xd8c050), sp::step(0.85f, d.y, 0.1f) * 0.7f);
    }));
    stem(k, 0.46f, true, 18);
}

void peach(SkinKit& k) {
    auto radius = [](Vec3 d) {
        // The groove along x = 0 is full from y = 0.7 up and gone below -0.3. At the top the
        // radius is 0.66 - 0.04 = 0.62, just above the stem's foot at 0.61.
        float crease = std::exp(-std::pow(d.x / 0.1f, 2.0f)) * std::clamp(d.y + 0.3f, 0.0f, 1.0f);
        return 0.6f * (1 + 0.1f * std::pow(std::max(0.0f, d.y), 6.0f)) - 0.04f * crease;
    };
    k.shapeBody(roundBody(radius));
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0xffb870), Color::hex(0xf7a060), sp::fractal(d, 3));
        float blush = clamp01(0.5f - 0.6f * d.z + 0.6f * (sp::fractal(d, 1.5f) - 0.5f));
        return lerp(c, Color::hex(0xee4e4a), blush * blush * 0.85f);
    }));
    stem(k, 0.64f, true, 8);
}

void pear(SkinKit& k) {
    auto radius = [](Vec3 d) {
        float up = std::max(0.0f, d.y);
        // Pinches a waist round y = 0.72, where the radius drops from 0.69 to 0.64; at the pole
        // almost nothing is taken off.
        float neck = std::exp(-std::pow((d.y - 0.72f) / 0.14f, 2.0f));
        return 0.6f * (1 + 0.42f * up * up * up) * (1 + 0.06f * std::min(0.0f, d.y)) - 0.05f * neck;
    };
    k.shapeBody(roundBody(radius));
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0xc6dc4a), Color::hex(0xa9c43a), sp::fractal(d, 2.5f));
        c = lerp(c, Color::hex(0xe8a040), clamp01(0.4f - d.z * 0.5f) * 0.5f);
        return lerp(c, Color::hex(0x8a6a2a), sp::step(0.8f, sp::noise(d * 38), 0.04f) * 0.8f);
    }));
    stem(k, 0.82f, true, 16);
}

void strawberry(SkinKit& k) {
    auto radius = [](Vec3 d) {
        float down = std::max(0.0f, -d.y);
        return 0.56f * (1 + 0.5f * std::pow(down, 3.0f)) * (1 - 0.12f * std::pow(std::max(0.0f, d.y), 4.0f));
    };
    k.shapeBody(roundBody(radius));
    // Static, so the pattern can use it without a capture; a captured list would fail the
    // static_assert in `paintRound`.
    static const std::vector<Vec3> seeds = sp::evenDirections(120);
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0xf0303a), Color::hex(0xc41628), sp::fractal(d, 3) * 0.8f);
        float nearest = 9;
        for (Vec3 s : seeds) nearest = std::min(nearest, sp::radiansBetween(s, d));
        // `step` is 0 near a seed, so the mark's colour goes first in `lerp`. The pit is painted
        // before the seed, or it would cover it.
        c = lerp(Color::hex(0x8e0f1c), c, sp::step(0.075f, nearest, 0.02f));
        return lerp(Color::hex(0xffe070), c, sp::step(0.045f, nearest, 0.015f));
    }));
    calyx(k, 0.5f, 6, 0.36f, kLeaf);
    k.part(k.body, cylinder(6), paint(kDarkLeaf), {0, 0.58f, 0}, {0.06f, 0.16f, 0.06f});
}

void tomato(SkinKit& k) {
    k.shapeBody(roundBody([](Vec3 d) {
        // The whole number 5 closes the wave at atan2's jump, and the last factor fades it out at
        // the poles, where all longitudes meet. The swellings fall every 72 degrees from +x, under
        // the calyx's five leaves.
        float lobes = 0.035f * std::cos(5 * std::atan2(d.z, d.x)) * (1 - std::fabs(d.y));
        return ellipsoid(d, {0.64f, 0.52f, 0.64f}) * (1 + lobes);
    }));
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0xf0402c), Color::hex(0xd42a20), sp::fractal(d, 2.5f));
        return lerp(c, Color::hex(0xf07a30), sp::step(0.8f, d.y, 0.15f) * 0.6f);
    }));
    calyx(k, 0.55f, 5, 0.34f, kDarkLeaf);
    k.part(k.body, cylinder(6), paint(kDarkLeaf), {0, 0.58f, 0}, {0.07f, 0.16f, 0.07f});
}

// `findLook` compares these names exactly; a skin whose name matches no look gets the plain ball
// and no registered template.
constexpr std::array kLooks{
    SkinLook{"Orange", orange}, SkinLook{"Blueberry", blueberry}, SkinLook{"Lemon", lemon},
    SkinLook{"Melon", melon},   SkinLook{"Apple", apple},         SkinLook{"Peach", peach},
    SkinLook{"Pear", pear},     SkinLook{"Strawberry", strawberry}, SkinLook{"Tomato", tomato},
};

} // namespace

std::span<const SkinLook> fruitLooks() { return kLooks; }

} // namespace bb
