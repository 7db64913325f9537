// The two space worlds: an alien plain of glowing crystals and domes under ringed planets, and
// the inside of a space station.
#include "game/objects/worlds/world_pieces.h"

#include <vector>

#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "game/objects/worlds/world_movers.h"

namespace bb::worlds {

namespace {

const Color kCyan = Color::hex(0x3ff2e6), kMagenta = Color::hex(0xff4fd8), kMetal = Color::hex(0xb9c2cf);

// The two side spikes lean outward, away from the tall one: the one at x 0.8 turns by -22 degrees
// about Z, towards +X, and the one at x -0.7 by 25, towards -X. Lighter and darker shades of the
// given colour keep the three apart.
Piece crystals(Color c) {
    auto spike = primitives::cone(0.5f, 1, 5);
    return {
        assemble({{spike, c, {0, 1.6f, 0}, {1.1f, 3.2f, 1.1f}, {}, 0.04f},
                  {spike, shade(c, 0.25f), {0.8f, 1, 0.3f}, {0.7f, 2, 0.7f}, {0, 0, -22}, 0.03f},
                  {spike, shade(c, -0.15f), {-0.7f, 0.8f, -0.2f}, {0.6f, 1.7f, 0.6f}, {10, 0, 25}, 0.03f}}),
        Finish::Glow};
}

// The ball is centred on the ground, so only its upper half shows: 10 wide and 4 high, although
// the scale says 8. The doorway box sits on the -Z side and reaches z -5.3, just beyond the
// shell's radius of 5.
Piece dome() {
    auto ball = primitives::sphere(0.5f, 14, 8);
    return {assemble(
        {{ball, Color::hex(0xe8edf4), {0, 0, 0}, {10, 8, 10}},
         {primitives::cylinder(0.5f, 1, 14), Color::hex(0x5a6475), {0, 0.3f, 0}, {10.6f, 0.6f, 10.6f}},
         {primitives::box(), Color::hex(0x2c3340), {0, 1.3f, -4.7f}, {2.4f, 2.6f, 1.2f}}})};
}

Piece antenna() {
    auto rod = primitives::cylinder(0.5f, 1, 6);
    return {assemble({{rod, kMetal, {0, 5, 0}, {0.4f, 10, 0.4f}},
                      {rod, Color::hex(0x5a6475), {0, 0.4f, 0}, {2, 0.8f, 2}},
                      {primitives::sphere(0.5f, 10, 6),
                       Color::hex(0xd9dee6),
                       {0, 8.4f, -0.4f},
                       {3.2f, 1, 3.2f},
                       {-60, 0, 0}}})};
}

// The ring has a mean radius of 0.85 and a tube of 0.06, so its inner edge at 0.79 clears the
// body's radius of 0.5. Squashing Y to 0.15 turns the tube into a flat band. At scale 110 the body
// is 110 across and the ring about 200.
Piece planet(Color body, Color ring) {
    return {assemble({{primitives::sphere(0.5f, 18, 12), body},
                      {primitives::torus(0.85f, 0.06f, 32, 4), ring, {}, {1, 0.15f, 1}}}),
            Finish::Sky};
}

Piece console() {
    auto box = primitives::box();
    return {assemble({{box, Color::hex(0x4b5566), {0, 1.5f, 0}, {6, 3, 3}},
                      {box, Color::hex(0x3a4352), {0, 3.4f, 0.6f}, {6, 1.2f, 1.8f}, {-30, 0, 0}}})};
}

// A plain unit box whose shape comes from the caller's scale; the station uses it both for
// displays and for the long bands on its wall.
Piece screen(Color c) { return {assemble({{primitives::box(), c, {0, 0, 0}}}), Finish::Glow}; }

// The finish belongs to the whole piece and not to a part, so the grey caps get Finish::Glow along
// with the bright column. The column fills exactly the space from 1 to 11 between them and is
// narrower, 4.2 against 5.
Piece tank() {
    auto drum = primitives::cylinder(0.5f, 1, 12);
    return {assemble({{drum, Color::hex(0x5a6475), {0, 0.5f, 0}, {5, 1, 5}},
                      {drum, Color::hex(0x5a6475), {0, 11.5f, 0}, {5, 1, 5}},
                      {drum, Color::hex(0x7efff0), {0, 6, 0}, {4.2f, 10, 4.2f}}}),
            Finish::Glow};
}

// Takes only the x and z that inView gives and replaces the height with 40 to 460, which spreads
// the stars up the sky.
void addStars(GameObject& root, Scatter& rnd, int count) {
    static const Piece star{assemble({{primitives::sphere(0.5f, 4, 3), Color::white()}}), Finish::SkyGlow};
    for (int i = 0; i < count; ++i) {
        Vec3 at = rnd.inView(380, 520, 2.2f);
        at.y = rnd.range(40, 460);
        float s = rnd.range(1, 2.6f);
        place(root, "Star", star, at, 0, {s, s, s});
    }
}

} // namespace

void buildSciFiWorld(GameObject& root) {
    Scatter rnd(71);
    static const Piece spikesA = crystals(kCyan), spikesB = crystals(kMagenta);
    static const Piece base = dome();
    static const Piece mast = antenna();
    static const Piece ridge = mountain(Color::hex(0x5b4a8c), Color::hex(0x8c7ad9));
    static const Piece boulder = rock(Color::hex(0x7a6b99));
    static const Piece ringed = planet(Color::hex(0xf2a65a), Color::hex(0xffe1b8));
    static const Piece moon = planet(Color::hex(0x9ad0ff), Color::hex(0xdff1ff));
    addTerrain(root, Color::hex(0x6e5f8f), Color::hex(0x655684));
    addStars(root, rnd, 60);
    // Turning about Y leaves the ring level, because it is symmetric around that axis. The moon
    // turns the other way.
    place(root, "Planet", ringed, {-120, 190, 420}, 0, {110, 110, 110}).addComponent<AutoRotate>().speed = {
        0, 4, 0};
    place(root, "Moon", moon, {60, 300, 460}, 30, {50, 50, 50}).addComponent<AutoRotate>().speed = {0, -6, 0};
    addBackdrop(root, rnd, ridge, 10, 180, 280, {90, 70, 90});
    // A yaw within 30 degrees either way keeps the doorway, modelled on -Z, turned towards the
    // near side of the scene.
    for (Vec3 at : {Vec3{-28, 0, 60}, Vec3{-60, 0, 110}, Vec3{10, 0, 130}})
        place(root, "Dome", base, at, rnd.range(-30, 30), Vec3::one() * rnd.range(1.2f, 1.8f));
    scatterOnGround(root, rnd, "Antenna", mast, 5, 30, 150, 1.2f, 1.8f);
    // A crystal piece has one base colour, so each colour is scattered by its own call.
    scatterOnGround(root, rnd, "Crystals", spikesA, 16, 16, 160, 1.4f, 3.2f);
    scatterOnGround(root, rnd, "Crystals", spikesB, 12, 16, 160, 1.4f, 3.2f);
    scatterOnGround(root, rnd, "Rock", boulder, 12, 16, 140, 1.5f, 4);
    // Rocks hanging in the air the ball climbs past.
    for (int i = 0; i < 10; ++i) {
        Vec3 at = rnd.inView(40, 140, 1.3f);
        // The height from inView is overwritten, which lifts the rock off the ground by 20 to 200.
        at.y = rnd.range(20, 200);
        float s = rnd.range(3, 7);
        GameObject& r = place(root, "FloatingRock", boulder, at, rnd.range(0, 360), {s, s, s});
        // The sign of the speed sets the direction, so some rocks turn one way and some the other;
        // a draw near zero leaves one almost still.
        r.addComponent<Rotator>().rightSpeed = rnd.range(-8, 8);
    }
    addSpecks(root, {.a = kCyan, .b = Color::hex(0xb8a4ff), .size = 0.22f, .rate = 18, .rise = true});
}

void buildSciFiHouseWorld(GameObject& root) {
    addRoom(root, {.floorA = Color::hex(0x3b4352),
                   .floorB = Color::hex(0x4a5366),
                   .wall = Color::hex(0x2a303d),
                   .skirting = Color::hex(0x3ff2e6),
                   .window = Color::hex(0x12193a),
                   .frame = Color::hex(0x8792a6),
                   .windowFinish = Finish::Glow});
    Scatter rnd(79);
    static const Piece desk = console();
    static const Piece display = screen(kCyan);
    static const Piece vat = tank();
    static const Piece stripe = screen(kMagenta);
    static const Piece halo{assemble({{primitives::torus(0.5f, 0.04f, 40, 4), kCyan}}), Finish::Glow};
    // Stars seen through the windows of the back wall, just in front of the dark panes.
    static const Piece star{assemble({{primitives::sphere(0.5f, 4, 3), Color::white()}}), Finish::Glow};
    // Stars are spread around each window's centre. Factors of 0.45 and 0.47 stay below one half,
    // so a centre keeps at least 5% of the width and 3% of the height away from the pane's edge.
    for (float x : room::kWindowX)
        for (int i = 0; i < 24; ++i) {
            Vec3 at{x + rnd.range(-0.45f, 0.45f) * room::kWindowWidth,
                    room::kWindowY + rnd.range(-0.47f, 0.47f) * room::kWindowHeight, room::kBack - 1.2f};
            place(root, "Star", star, at, 0, Vec3::one() * rnd.range(0.3f, 0.9f));
        }
    for (Vec3 at : {Vec3{-30, 0, 50}, Vec3{-55, 0, 80}, Vec3{12, 0, 70}}) {
        place(root, "Console", desk, at, rnd.range(-20, 20), {2, 2, 2});
        // The display hangs 10 above the console's origin and is 5 high, so its lower edge is at
        // 7.5, over the console's 6-unit base. It keeps a yaw of 0 while the desk below is turned
        // by up to 20 degrees.
        place(root, "Screen", display, at + Vec3{0, 10, 2.4f}, 0, {10, 5, 0.3f});
    }
    for (Vec3 at : {Vec3{-20, 0, 90}, Vec3{-75, 0, 60}, Vec3{25, 0, 95}})
        place(root, "Tank", vat, at, 0, Vec3::one() * rnd.range(1.6f, 2.2f));
    // Glowing bands up the back wall mark the height of the climb.
    for (float y = 130; y < room::kHeight - 20; y += 40)
        place(root, "Band", stripe, {(room::kLeft + room::kRight) / 2, y, room::kBack - 1}, 0,
              {room::kRight - room::kLeft, 0.8f, 0.5f});
    // Rings zigzag upward: x alternates between -22 and -8 while y goes 30, 75, 120, 165. Higher
    // ones spin faster, from 20 up to 50.
    for (int i = 0; i < 4; ++i) {
        GameObject& h =
            place(root, "Halo", halo, {-22 + 14 * float(i % 2), 30 + 45 * float(i), 70}, 0, {24, 24, 24});
        h.addComponent<Rotator>().rightSpeed = 20 + 10 * float(i);
    }
    addSpecks(root, {.a = kCyan, .b = Color::white(), .size = 0.15f, .rate = 14, .rise = true});
}

} // namespace bb::worlds
