// The living room: the tower stands on the parquet between a sofa, a table, a lamp and a
// bookshelf, with toy blocks strewn about.
#include "game/objects/worlds/world_pieces.h"

#include <vector>

#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "game/objects/worlds/world_movers.h"

namespace bb::worlds {

namespace {

// Each part gives a mesh, a colour, a centre and a size, with the floor at y 0. The legs end at y
// 1, where the seat begins, and the cushions sink 0.15 into the seat's top at 3.4 so no gap shows.
Piece sofa(Color cloth) {
    auto box = primitives::box();
    Color dark = shade(cloth, -0.2f), leg = Color::hex(0x4a3426);
    return {assemble({{box, cloth, {0, 2.2f, 0}, {14, 2.4f, 6}},
                      {box, dark, {0, 4.8f, 2.4f}, {14, 5, 1.6f}},
                      {box, dark, {-7.4f, 3.2f, 0}, {1.6f, 3.6f, 6.4f}},
                      {box, dark, {7.4f, 3.2f, 0}, {1.6f, 3.6f, 6.4f}},
                      {box, shade(cloth, 0.12f), {-3.4f, 3.7f, -0.4f}, {6.4f, 0.9f, 5}},
                      {box, shade(cloth, 0.12f), {3.4f, 3.7f, -0.4f}, {6.4f, 0.9f, 5}},
                      {box, leg, {-6.5f, 0.5f, -2.5f}, {0.6f, 1, 0.6f}},
                      {box, leg, {6.5f, 0.5f, -2.5f}, {0.6f, 1, 0.6f}},
                      {box, leg, {-6.5f, 0.5f, 2.5f}, {0.6f, 1, 0.6f}},
                      {box, leg, {6.5f, 0.5f, 2.5f}, {0.6f, 1, 0.6f}}})};
}

// The top spans y 5.9 to 6.5. The four legs, one for each pairing of the x and z values, end at 6,
// just inside it, and the two cylinders stand on it with their undersides at 6.5; moving the top
// means moving all of these.
Piece table() {
    auto box = primitives::box();
    Color wood = Color::hex(0xa86f3f);
    std::vector<Part> parts{{box, wood, {0, 6.2f, 0}, {12, 0.6f, 7}}};
    for (float x : {-5.4f, 5.4f})
        for (float z : {-3.0f, 3.0f})
            parts.push_back({box, shade(wood, -0.15f), {x, 3, z}, {0.7f, 6, 0.7f}});
    parts.push_back(
        {primitives::cylinder(0.5f, 1, 10), Color::hex(0x4fb3e8), {-2.5f, 7.3f, 0}, {1.4f, 1.6f, 1.4f}});
    parts.push_back({primitives::cylinder(0.5f, 1, 10), Color::hex(0xf2f2f2), {2.5f, 6.6f, 1}, {3, 0.2f, 3}});
    return {assemble(parts)};
}

// The pole runs from y 0 to 12, straight through the foot, so the two join without a gap.
Piece lamp() {
    return {assemble({{primitives::cylinder(0.5f, 1, 10), Color::hex(0x3b3b40), {0, 0.2f, 0}, {3, 0.4f, 3}},
                      {primitives::cylinder(0.5f, 1, 6), Color::hex(0x3b3b40), {0, 6, 0}, {0.3f, 12, 0.3f}},
                      {primitives::cone(0.5f, 1, 10), Color::hex(0xffe9a8), {0, 12.6f, 0}, {5, 3.4f, 5}}})};
}

Piece bookshelf() {
    auto box = primitives::box();
    Color wood = Color::hex(0x7a5034);
    std::vector<Part> parts{{box, wood, {0, 10, 1.6f}, {12, 20, 0.6f}},
                            {box, wood, {-5.8f, 10, 0}, {0.6f, 20, 3.6f}},
                            {box, wood, {5.8f, 10, 0}, {0.6f, 20, 3.6f}}};
    const Color books[] = {Color::hex(0xd94848), Color::hex(0x3e7cc9), Color::hex(0xf2c14e),
                           Color::hex(0x4caf6d), Color::hex(0x8e5cc9), Color::hex(0xf08a4b)};
    // A Scatter of its own keeps the books out of the room's random sequence: changing the shelf
    // does not move the toy blocks.
    Scatter rnd(5);
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Boards lie at 0.3, 5.3, 10.3 and 15.3. Books stand 0.3 above a board's middle, so the
        // tallest, 4.2, ends at 4.5, below the next board's underside at 4.7.
        float y = 0.3f + 5 * float(shelf);
        parts.push_back({box, wood, {0, y, 0}, {12, 0.6f, 3.6f}});
        // x is the left edge of the next slot, and a book fills nine tenths of its slot, which
        // leaves a thin gap. The last slot starts below 5 and is at most 1.1 wide, so its book may
        // run into the side board but does not come out beyond its outer face at 6.1.
        for (float x = -5.1f; x < 5;) {
            float w = rnd.range(0.6f, 1.1f), h = rnd.range(2.6f, 4.2f);
            parts.push_back(
                {box, books[rnd.pick(6)], {x + w / 2, y + 0.3f + h / 2, -0.1f}, {w * 0.9f, h, 2.8f}});
            x += w;
        }
    }
    return {assemble(parts)};
}

// The largest leaf ball reaches down to y 3, inside the pot that ends at 3.2, so the plant does
// not seem to float.
Piece pottedPlant() {
    auto ball = primitives::sphere(0.5f, 8, 5);
    Color leaf = Color::hex(0x4caf50);
    return {
        assemble({{primitives::cylinder(0.5f, 1, 10), Color::hex(0xd9774a), {0, 1.6f, 0}, {3.6f, 3.2f, 3.6f}},
                  {ball, leaf, {0, 5, 0}, {4.4f, 4, 4.4f}, {}, 0.05f},
                  {ball, shade(leaf, 0.12f), {1.2f, 6.6f, -0.6f}, {2.6f, 2.6f, 2.6f}, {}, 0.05f},
                  {ball, shade(leaf, -0.1f), {-1.3f, 6.2f, 0.5f}, {2.4f, 2.4f, 2.4f}, {}, 0.05f}})};
}

} // namespace

void buildInHouseWorld(GameObject& root) {
    addRoom(root, {.floorA = Color::hex(0xc8935a),
                   .floorB = Color::hex(0xb07a47),
                   .floorAcross = 36,
                   .floorDeep = 6,
                   .wall = Color::hex(0x9fc7b4),
                   .skirting = Color::hex(0xfdfaf4),
                   .window = Color::hex(0xd8f1ff),
                   .frame = Color::hex(0xfdfaf4)});
    // Only the toy blocks draw from this, so furniture can be moved or added at fixed places
    // without scattering them differently.
    Scatter rnd(83);
    // The pieces are made on the first call and reused when the room is built again; the plant is
    // also placed twice at different scales.
    static const Piece couch = sofa(Color::hex(0xc8553d));
    static const Piece desk = table();
    static const Piece light = lamp();
    static const Piece shelf = bookshelf();
    static const Piece plant = pottedPlant();
    // The inner box would share its top face with the outer one and flicker, so it is raised by
    // 0.01, which is 0.002 units once the rug is scaled.
    static const Piece rug{
        assemble({{primitives::box(), Color::hex(0xc44d58)},
                  {primitives::box(), Color::hex(0xf4d28a), {0, 0.01f, 0}, {0.8f, 1, 0.8f}}})};
    // Lifted by half its height so it stands on its origin at any scale, and white so that the
    // tint passed to place gives its colour.
    static const Piece block{assemble({{primitives::box(), Color::white(), {0, 0.5f, 0}}})};
    // Placed at half its thickness of 0.2, so the rug's underside is level with y 0.
    place(root, "Rug", rug, {-12, 0.1f, 40}, 8, {50, 0.2f, 34});
    place(root, "Sofa", couch, {-38, 0, 72}, -8, {2.4f, 2.4f, 2.4f});
    place(root, "Table", desk, {-8, 0, 46}, 15, {1.6f, 1.6f, 1.6f});
    place(root, "Lamp", light, {8, 0, 80}, 0, {2.4f, 2.4f, 2.4f});
    place(root, "Bookshelf", shelf, {-70, 0, 98}, 0, {2.6f, 2.6f, 2.6f});
    place(root, "Plant", plant, {20, 0, 40}, 0, {1.6f, 1.6f, 1.6f});
    place(root, "Plant", plant, {-62, 0, 60}, 40, {2, 2, 2});
    const Color toys[] = {Color::hex(0xf25c54), Color::hex(0x4f9de8), Color::hex(0xf7d154),
                          Color::hex(0x5cc46d)};
    for (int i = 0; i < 14; ++i) {
        float s = rnd.range(1.8f, 3.2f);
        place(root, "ToyBlock", block, rnd.inView(12, 70), rnd.range(0, 90), {s, s, s}, toys[rnd.pick(4)]);
    }
    addSpecks(root, {.a = Color::hex(0xfff6dc), .b = Color::white(), .size = 0.12f, .rate = 10});
}

} // namespace bb::worlds
