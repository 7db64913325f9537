/*
 * Each builder returns a complete piece, either straight from a world kit helper or by listing
 * parts for assemble to join. A part gives its mesh, colour, position, scale and, where it leans,
 * a turn in degrees. Parts stand on y = 0 and fronts face negative z. The builders share only
 * constant colours, so they can be called in any order.
 */
#include "game/objects/meadow_pieces.h"

#include "engine/render/primitives.h"
#include "game/objects/worlds/world_pieces.h"

namespace bb::meadow {

using worlds::assemble;
using worlds::Finish;
using worlds::Part;
using worlds::Piece;
using worlds::shade;

namespace {
const Color kGrass = Color::hex(0x6cc24a), kLeaf = Color::hex(0x4fae3a), kStem = Color::hex(0x3f8f2f);
// Pool and waterfall both take kWater, so recolouring it changes the two together.
const Color kWater = Color::hex(0x49b8f0), kFoam = Color::hex(0xe8f8ff);
} // namespace

// The second colour derives from kGrass, so both follow when it changes.
Piece patch() { return {worlds::sheet(52, 52, 8, kGrass, shade(kGrass, -0.06f))}; }

Piece grass() {
    // One cone serves all three blades; each sits at half its height, such as y 0.2 for height
    // 0.4, to keep its foot at the ground.
    auto blade = primitives::cone(0.5f, 1, 4);
    return {assemble({{blade, kLeaf, {0, 0.25f, 0}, {0.12f, 0.5f, 0.12f}, {0, 0, 8}},
                      {blade, shade(kLeaf, 0.1f), {0.08f, 0.2f, 0.05f}, {0.1f, 0.4f, 0.1f}, {0, 0, -14}},
                      {blade, shade(kLeaf, -0.08f), {-0.06f, 0.18f, -0.05f}, {0.1f, 0.36f, 0.1f}, {12, 0, 0}}})};
}

Piece flower() {
    auto ball = primitives::sphere(0.5f, 6, 4);
    std::vector<Part> parts{{primitives::cylinder(0.5f, 1, 5), kStem, {0, 0.22f, 0}, {0.03f, 0.44f, 0.03f}},
                            {ball, Color::hex(0xffd23a), {0, 0.46f, 0}, {0.1f, 0.06f, 0.1f}}};
    for (int i = 0; i < 6; ++i) {
        // Petals are 60 degrees apart: i = 1 lands at x 0.045, z 0.078.
        float a = float(i) * 60 * 3.14159265f / 180;
        parts.push_back({ball, Color::white(), {0.09f * std::cos(a), 0.45f, 0.09f * std::sin(a)}, {0.1f, 0.03f, 0.1f}});
    }
    return {assemble(parts)};
}

Piece flower2() {
    // The cup spans y 0.475 to 0.645, overlapping the stem's top at 0.5 so that no gap shows.
    return {assemble({{primitives::cylinder(0.5f, 1, 5), kStem, {0, 0.25f, 0}, {0.03f, 0.5f, 0.03f}},
                      {primitives::cone(0.5f, 1, 6), kStem, {0.05f, 0.12f, 0}, {0.06f, 0.2f, 0.02f}, {0, 0, -30}},
                      {primitives::sphere(0.5f, 6, 4), Color::hex(0xf2405a), {0, 0.56f, 0}, {0.13f, 0.17f, 0.13f}},
                      {primitives::cone(0.5f, 1, 6), Color::hex(0xff6b7d), {0, 0.66f, 0}, {0.12f, 0.1f, 0.12f}}})};
}

// Odd variants are pines, even ones round trees, and the colour repeats every three, so six looks
// exist: variant 3 is a pine in the first green. The variant must not be negative, as its
// remainder indexes the colours.
Piece tree(int variant) {
    static const Color leaves[] = {Color::hex(0x3e9e3a), Color::hex(0x5cb83c), Color::hex(0x2f8a4a)};
    Color bark = Color::hex(0x7a4e2e);
    return variant % 2 ? worlds::pine(leaves[variant % 3], shade(leaves[variant % 3], 0.25f))
                       : worlds::roundTree(leaves[variant % 3], bark);
}

Piece tent() {
    auto box = primitives::box();
    Color canvas = Color::hex(0xff8a3d), stripe = Color::hex(0xfff1dc);
    // Two sloping sheets meeting at the ridge, a dark door between them at the front.
    return {assemble({{box, canvas, {-1.05f, 1.1f, 0}, {0.14f, 3.0f, 4}, {0, 0, -38}},
                      {box, stripe, {1.05f, 1.1f, 0}, {0.14f, 3.0f, 4}, {0, 0, 38}},
                      {box, Color::hex(0x5a3a2a), {0, 0.55f, -1.9f}, {0.9f, 1.1f, 0.1f}},
                      {primitives::cylinder(0.5f, 1, 5), Color::hex(0x8a6a4a), {0, 1.6f, -2.05f}, {0.1f, 3.2f, 0.1f}},
                      {primitives::cone(0.5f, 1, 4), Color::hex(0xf2405a), {0, 3.5f, -2.05f}, {0.5f, 0.6f, 0.06f}, {0, 0, -90}}})};
}

Piece pool() {
    return {assemble({{primitives::cylinder(0.5f, 1, 20), kWater, {0, 0.06f, 0}, {9, 0.12f, 6}},
                      {primitives::torus(0.5f, 0.06f, 24, 6), Color::white(), {0, 0.12f, 0}, {9.4f, 1.6f, 6.4f}},
                      {primitives::box(), Color::white(), {4.6f, 0.6f, 0}, {0.1f, 1.2f, 0.1f}},
                      {primitives::box(), Color::white(), {4.6f, 1.2f, 0.4f}, {0.1f, 0.1f, 0.8f}}}),
            Finish::Lit};
}

Piece waterfall() {
    auto box = primitives::box();
    // The streaks' backs meet the sheet's front at z = -0.15, so they stay visible.
    std::vector<Part> parts{{box, kWater, {0, 12.5f, 0}, {5, 25, 0.3f}},
                            {box, shade(kWater, 0.2f), {-1.4f, 12.5f, -0.2f}, {0.5f, 25, 0.1f}},
                            {box, shade(kWater, 0.25f), {1.1f, 12.5f, -0.2f}, {0.35f, 25, 0.1f}}};
    // Foam balls 1.3 wide at 0.8 spacing overlap into an unbroken row from x -2.4 to 2.4.
    for (int i = 0; i < 7; ++i)
        parts.push_back({primitives::sphere(0.5f, 6, 4), kFoam, {-2.4f + 0.8f * float(i), 0.2f, -0.6f}, {1.3f, 0.7f, 1.1f}});
    return {assemble(parts), Finish::Glow};
}

} // namespace bb::meadow
