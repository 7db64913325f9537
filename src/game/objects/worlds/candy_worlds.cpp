// The two sweet worlds: candy land under an open sky, and the inside of a gingerbread house.
#include "game/objects/worlds/world_pieces.h"

#include <array>

#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "game/objects/worlds/world_movers.h"

namespace bb::worlds {

namespace {

// Tints for gumdrops and gumballs, whose pieces are white so that one piece serves all five
// colours.
const std::array<Color, 5> kPastels = {Color::hex(0xff8fc8), Color::hex(0x8fe3c8), Color::hex(0xffe27a),
                                       Color::hex(0xb8a4ff), Color::hex(0xffb37a)};

// Built on the first call and reused afterwards, so however many lollipops stand about, they come
// from three pieces.
const std::array<Piece, 3>& lollipops() {
    static const std::array<Piece, 3> p = {lollipop(Color::hex(0xff4f9a), Color::hex(0xfff0f6)),
                                           lollipop(Color::hex(0x37c8b0), Color::hex(0xfff6a8)),
                                           lollipop(Color::hex(0xffa12b), Color::hex(0xb04cff))};
    return p;
}

// The sequence of draws from rnd shapes the scene: adding or removing one here also shifts what
// the same Scatter places afterwards.
void addSweets(GameObject& root, Scatter& rnd, int count, float zMin, float zMax, float scaleMin,
               float scaleMax) {
    static const Piece cane = candyCane(Color::hex(0xe8283c));
    static const Piece cake = cupcake(Color::hex(0x7ad0f0), Color::hex(0xfff4fa));
    static const Piece ring = donut(Color::hex(0xff7ab8));
    for (int i = 0; i < count; ++i) {
        float s = rnd.range(scaleMin, scaleMax);
        Vec3 at = rnd.inView(zMin, zMax);
        switch (rnd.pick(5)) {
        // Two of the five picks lead here, so lollipops come up about twice as often as each other
        // sweet. Their heading stays within 25 degrees of zero, while the others may face any way.
        case 0:
        case 1:
            place(root, "Lollipop", lollipops()[size_t(rnd.pick(3))], at, rnd.range(-25, 25), {s, s, s})
                .addComponent<Sway>();
            break;
        case 2:
            place(root, "CandyCane", cane, at, rnd.range(0, 360), {s, s, s});
            break;
        case 3:
            place(root, "Cupcake", cake, at, rnd.range(0, 360), {s, s, s});
            break;
        default:
            place(root, "Donut", ring, at, rnd.range(0, 360), {s, s, s});
            break;
        }
    }
}

void addGumdrops(GameObject& root, Scatter& rnd, int count, float zMin, float zMax, float size) {
    static const Piece drop = hill(Color::white());
    for (int i = 0; i < count; ++i) {
        // A size of 34 gives scales from 20.4 to 44.2; the height is then cut to nine tenths of
        // the width's scale.
        float s = size * rnd.range(0.6f, 1.3f);
        place(root, "Gumdrop", drop, rnd.inView(zMin, zMax, 1.5f), rnd.range(0, 360), {s, s * 0.9f, s},
              kPastels[size_t(rnd.pick(int(kPastels.size())))]);
    }
}

void addGumballs(GameObject& root, Scatter& rnd, int count) {
    // Raised by its own radius, the sphere has its lowest point at y 0, so it rests at the same
    // level whatever its scale.
    static const Piece ball{assemble({{primitives::sphere(0.5f, 10, 7), Color::white(), {0, 0.5f, 0}}})};
    for (int i = 0; i < count; ++i) {
        float s = rnd.range(2, 5);
        place(root, "Gumball", ball, rnd.inView(18, 90), 0, {s, s, s},
              kPastels[size_t(rnd.pick(int(kPastels.size())))]);
    }
}

} // namespace

// The calls that take rnd share one sequence, so changing a count in an early one also moves what
// the later ones place.
void buildCandyWorld(GameObject& root) {
    Scatter rnd(11);
    static const Piece peak = mountain(Color::hex(0xf7a8cf), Color::hex(0xfffaf0));
    addBackdrop(root, rnd, peak, 10, 180, 280, {80, 70, 80});
    addGumdrops(root, rnd, 12, 110, 220, 34);
    addSweets(root, rnd, 26, 18, 150, 1.3f, 2.6f);
    addClouds(root, rnd, 14, 25, 220, Color::hex(0xffe8f4));
    addSpecks(root, {.a = Color::hex(0xff9ad0), .b = Color::hex(0xfff1a8), .size = 0.22f, .rate = 14});
}

void buildCandyHouseWorld(GameObject& root) {
    addRoom(root, {.floorA = Color::hex(0xff9cc8),
                   .floorB = Color::hex(0xfff1f7),
                   .wall = Color::hex(0x8a4b2f),
                   .skirting = Color::hex(0xfff0f5),
                   .window = Color::hex(0xfff1b8),
                   .frame = Color::hex(0xf48fb9)});
    // The room is built without rnd, so its colours can change without moving the sweets or
    // gumballs.
    Scatter rnd(19);
    addSweets(root, rnd, 14, 35, 100, 2.5f, 4.5f);
    addGumballs(root, rnd, 12);
    // Icing drips along the top of the skirting, one blob per few units.
    static const Piece drip{
        assemble({{primitives::sphere(0.5f, 8, 5), Color::hex(0xfff0f5), {0, 0, 0}, {1, 1.6f, 0.6f}}})};
    // Blobs are 2.6 wide and 3.5 apart, which leaves gaps of 0.9 between them. Each hangs up to
    // 0.4 above or below 4.2, so the row looks uneven, and it stands one unit in front of the back
    // of the room.
    for (float x = room::kLeft + 1; x < room::kRight; x += 3.5f)
        place(root, "Icing", drip, {x, 4.2f + rnd.range(-0.4f, 0.4f), room::kBack - 1}, 0, {2.6f, 2.4f, 2});
}

} // namespace bb::worlds
