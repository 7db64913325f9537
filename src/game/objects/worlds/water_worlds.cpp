// The two water worlds: a lagoon of palm islands where the ground itself is water, and a
// seaside where a beach runs out into the open sea with a lighthouse on its rocks.
#include "game/objects/worlds/world_pieces.h"

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "game/objects/worlds/world_movers.h"

namespace bb::worlds {

namespace {

const Color kSand = Color::hex(0xf2d592);

// Stacks the trunk upward, then sets the leaves around a fixed crown point. That point isn't
// computed from the trunk, so a change to the trunk's height or bend needs a matching change to
// `crown`.
Piece palm() {
    auto trunk = primitives::cylinder(0.5f, 1, 7);
    auto leaf = primitives::box();
    Color bark = Color::hex(0x9a6b43), leaves = Color::hex(0x3fa34d);
    std::vector<Part> parts;
    // A trunk of rings bending slightly away from the wind.
    for (int i = 0; i < 6; ++i) {
        float k = float(i);
        // The rings are 1.1 high but only 1.05 apart, so they overlap by 0.05 and the bend opens
        // no cracks. The sideways shift grows with the square of k, up to 0.3 at the last ring,
        // and the tilt of -2 degrees per ring leans the same way, towards +X.
        parts.push_back({trunk,
                         i % 2 ? bark : shade(bark, 0.12f),
                         {0.12f * k * k * 0.1f, 0.55f + 1.05f * k, 0},
                         {0.7f - 0.04f * k, 1.1f, 0.7f - 0.04f * k},
                         {0, 0, -2 * k}});
    }
    Vec3 crown{0.45f, 6.6f, 0};
    // Fronds reach out from the crown and droop at their tips.
    for (int i = 0; i < 7; ++i) {
        // sin and cos need radians, while the part's rotation takes degrees, so both forms are
        // kept. `out` is +Z turned by this yaw, the way the leaf's long side points.
        float yaw = 360.0f / 7 * float(i), rad = yaw * kPi / 180;
        Vec3 out{std::sin(rad), 0, std::cos(rad)};
        Color c = i % 2 ? leaves : shade(leaves, -0.12f);
        // The inner leaf is 2.6 long and centred 1.3 out, so it starts at the crown; -12 degrees
        // lifts it. The outer one, centred at 3.1, begins near 2.3 and overlaps it, and its 30
        // degrees bend the tip down.
        parts.push_back({leaf, c, crown + out * 1.3f + Vec3{0, 0.1f, 0}, {0.9f, 0.15f, 2.6f}, {-12, yaw, 0}});
        parts.push_back({leaf,
                         shade(c, 0.08f),
                         crown + out * 3.1f + Vec3{0, -0.5f, 0},
                         {0.7f, 0.12f, 1.6f},
                         {30, yaw, 0}});
    }
    // This ball covers the joint: it spans 5.9 to 6.6, while the trunk ends near 6.35.
    parts.push_back({primitives::sphere(0.5f, 6, 4),
                     Color::hex(0x6b4a2b),
                     crown + Vec3{0, -0.35f, 0},
                     {0.9f, 0.7f, 0.9f}});
    return {assemble(parts)};
}

// The sails are three-sided cones pressed almost flat along Z. Both start at 1.4 above the
// waterline origin, one reaching 6.2 and the other 5.0, against a mast top of 6.4.
Piece sailboat(Color sail) {
    auto box = primitives::box();
    Color hull = Color::hex(0xf5f5f0), trim = Color::hex(0x2f6fb5);
    return {assemble(
        {{box, hull, {0, 0.45f, 0}, {5, 0.9f, 1.8f}},
         {box, trim, {0, 0.1f, 0}, {4.2f, 0.3f, 1.5f}},
         {primitives::cylinder(0.5f, 1, 6), Color::hex(0x8a6a4a), {0, 3.6f, 0}, {0.2f, 5.6f, 0.2f}},
         {primitives::cone(0.5f, 1, 3, true), sail, {1.0f, 3.8f, 0}, {2.2f, 4.8f, 0.12f}},
         {primitives::cone(0.5f, 1, 3, true), shade(sail, 0.2f), {-0.9f, 3.2f, 0}, {1.6f, 3.6f, 0.1f}}})};
}

// Both mounds are centred near y 0, so their lower halves are hidden. Of the sand 0.11 shows, and
// the grass tops out at 0.16; multiply by the placement scale for real heights.
Piece island() {
    auto mound = primitives::sphere(0.5f, 10, 5);
    return {assemble({{mound, kSand, {0, 0, 0}, {1, 0.22f, 1}, {}, 0.03f},
                      {mound, Color::hex(0x66b84a), {0.05f, 0.06f, 0}, {0.7f, 0.2f, 0.7f}, {}, 0.03f}})};
}

// Every part begins where the one below ends: six drums of 3 reach 18, the gallery 18.6, the lamp
// 20.6, its cap 20.9 and the roof 22.7. Changing one height means shifting everything above it.
Piece lighthouse() {
    auto drum = primitives::cylinder(0.5f, 1, 12);
    Color red = Color::hex(0xd93a34), white = Color::hex(0xf8f8f4);
    std::vector<Part> parts;
    for (int i = 0; i < 6; ++i) {
        float w = 3.4f - 0.22f * float(i);
        parts.push_back({drum, i % 2 ? white : red, {0, 1.5f + 3 * float(i), 0}, {w, 3, w}});
    }
    parts.push_back({drum, Color::hex(0x37474f), {0, 18.3f, 0}, {3.4f, 0.6f, 3.4f}});
    parts.push_back({drum, Color::hex(0xfff3b0), {0, 19.6f, 0}, {1.9f, 2, 1.9f}});
    parts.push_back({drum, Color::hex(0x37474f), {0, 20.75f, 0}, {2.6f, 0.3f, 2.6f}});
    parts.push_back({primitives::cone(0.5f, 1, 12), red, {0, 21.8f, 0}, {2.8f, 1.8f, 2.8f}});
    return {assemble(parts)};
}

void addBoats(GameObject& root, Scatter& rnd, int count, float zMin, float zMax) {
    // The pick(3) below must match the number of boats listed here.
    static const Piece boats[] = {sailboat(Color::hex(0xffffff)), sailboat(Color::hex(0xff6b5a)),
                                  sailboat(Color::hex(0xffd35a))};
    for (int i = 0; i < count; ++i) {
        float s = rnd.range(1.4f, 2.4f);
        GameObject& b = place(root, "Boat", boats[rnd.pick(3)], rnd.inView(zMin, zMax, 1.4f),
                              rnd.range(0, 360), {s, s, s});
        b.addComponent<Sway>().degrees = 3;
    }
}

} // namespace

void buildWaterWorld(GameObject& root) {
    Scatter rnd(61);
    static const Piece isle = island();
    static const Piece tree = palm();
    static const Piece stone = rock(Color::hex(0x8e9aa3));
    static const Piece pad{
        assemble({{primitives::cylinder(0.5f, 1, 9), Color::hex(0x5fbf4a), {0, 0.05f, 0}, {1, 0.1f, 1}}})};
    addBackdrop(root, rnd, hill(Color::hex(0x4f9e47)), 10, 220, 320, {90, 36, 90});
    for (int i = 0; i < 9; ++i) {
        Vec3 at = rnd.inView(30, 190, 1.3f);
        float s = rnd.range(14, 26);
        place(root, "Island", isle, at, rnd.range(0, 360), {s, s, s});
        // `n` is drawn once in the loop's header, giving 1 to 3 palms. Drawing in the condition
        // would pick a new limit on every pass.
        for (int k = 0, n = 1 + rnd.pick(3); k < n; ++k) {
            // Offsets scale with the island so palms stay on its grass. A base at 0.8 is below the
            // surface even on the smallest island, whose grass peaks at 0.16 * 14 = 2.24, so no
            // trunk floats.
            Vec3 off{rnd.range(-0.2f, 0.2f) * s, 0.8f, rnd.range(-0.2f, 0.2f) * s};
            place(root, "Palm", tree, at + off, rnd.range(0, 360), Vec3::one() * rnd.range(1.2f, 1.8f))
                .addComponent<Sway>();
        }
    }
    scatterOnGround(root, rnd, "Rock", stone, 10, 14, 120, 1.5f, 4);
    scatterOnGround(root, rnd, "LilyPad", pad, 16, 12, 60, 1.5f, 3);
    addBoats(root, rnd, 5, 40, 170);
    addClouds(root, rnd, 14, 25, 220);
}

void buildSeaWorld(GameObject& root) {
    Scatter rnd(67);
    static const Piece beach{sheet(900, 28, 1, kSand, shade(kSand, 0.06f))};
    static const Piece water{sheet(900, 900, 36, shade(Color::hex(0x1e9bd0), 0.08f), Color::hex(0x1e9bd0))};
    static const Piece stone = rock(Color::hex(0x7d858c));
    static const Piece tower = lighthouse();
    static const Piece tree = palm();
    static const Piece cliff = mountain(Color::hex(0x8a8f7a), Color::hex(0x6fa55a));
    // Sand and sea share an edge at z 44: the beach is 28 deep around 30 (30 + 14), the water 900
    // deep around 494 (494 - 450). Moving or resizing one opens a gap or an overlap unless the
    // other follows.
    place(root, "Beach", beach, {0, 0.04f, 30});
    place(root, "Sea", water, {0, 0.1f, 494}).addComponent<WaterWaves>().height = 0.35f;
    place(root, "Rocks", stone, {-30, 0, 62}, 0, {16, 10, 14});
    // The tower is raised to 5 to stand on the rocks placed just before at the same x and z. At
    // scale 1.6 its top is at about 5 + 36.3 = 41.3.
    place(root, "Lighthouse", tower, {-30, 5, 62}, 0, {1.6f, 1.6f, 1.6f});
    for (Vec3 at : {Vec3{-150, 0, 200}, Vec3{90, 0, 240}, Vec3{-200, 0, 300}})
        place(root, "Cliff", cliff, at, rnd.range(0, 360), {110, 60, 110});
    scatterOnGround(root, rnd, "Rock", stone, 12, 40, 180, 2, 6);
    // The fixed x values leave the stretch from -16 to 12 free of palms; only depth, yaw and size
    // are random.
    for (float x : {-16.0f, -22.0f, 12.0f, 18.0f, 26.0f})
        place(root, "Palm", tree, {x, 0, rnd.range(14, 30)}, rnd.range(0, 360),
              Vec3::one() * rnd.range(1.4f, 1.9f))
            .addComponent<Sway>();
    addBoats(root, rnd, 7, 50, 220);
    addClouds(root, rnd, 12, 30, 220);
}

} // namespace bb::worlds
