/*
 * Makes the shared scenery and places it in a world's root. The piece functions list scaled
 * primitives for assemble and return a mesh with its finish; the add and scatter functions turn
 * pieces into scene objects through place, attaching movers where something should drift, sway or
 * follow the camera. Positions mostly come from the caller's Scatter, passed by reference, so
 * changing a count shifts whatever is scattered afterwards. Neighbouring surfaces are set slightly
 * apart in depth or height so that the intended one shows.
 */
#include "game/objects/worlds/world_pieces.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/worlds/world_movers.h"

namespace bb::worlds {

Piece cloud() {
    auto puff = primitives::sphere(0.5f, 7, 4);
    Color top = Color::white(), under = Color::hex(0xe4ecf6);
    // Three overlapping puffs form the top; the darker one is squashed to 0.22 high and sits
    // lowest, as the shaded underside.
    return {assemble({{puff, top, {0, 0.1f, 0}, {1, 0.62f, 0.7f}},
                      {puff, top, {-0.38f, 0.02f, 0.05f}, {0.62f, 0.48f, 0.55f}},
                      {puff, top, {0.4f, 0, -0.04f}, {0.7f, 0.44f, 0.5f}},
                      {puff, under, {0.05f, -0.14f, 0}, {1.3f, 0.22f, 0.6f}}}),
            Finish::Sky};
}

Piece mountain(Color body, Color cap) {
    auto cone = primitives::cone(0.5f, 1, 7);
    // The cap must stay a little larger than the peak it hides: it spans heights 0.71 to 1.01 with
    // radius 0.155 at its base, where the unjittered body's radius is 0.145.
    return {assemble({{cone, body, {0, 0.5f, 0}, Vec3::one(), {}, 0.05f},
                      {cone, cap, {0, 0.86f, 0}, {0.31f, 0.3f, 0.31f}, {}, 0}})};
}

Piece hill(Color c) {
    // Centred at ground level, so the lower half is buried and about 0.225 units show above it,
    // before scaling by the caller.
    return {assemble({{primitives::sphere(0.5f, 9, 5), c, {}, {1, 0.45f, 1}, {}, 0.04f}})};
}

Piece rock(Color c) {
    // Before jitter the stone spans heights -0.15 to 0.55; the sunken base hides gaps under its
    // uneven corners.
    return {assemble({{primitives::sphere(0.5f, 6, 4), c, {0, 0.2f, 0}, {1, 0.7f, 0.85f}, {}, 0.12f}})};
}

Piece pine(Color leaves, Color snow) {
    auto cone = primitives::cone(0.5f, 1, 7);
    auto trunk = primitives::cylinder(0.5f, 1, 6);
    Color bark = Color::hex(0x8a5a3c);
    // Each snow cone shares its tier's tip but flares wider, so it covers the upper part. On the
    // lowest tier both end at 3.4; at the snow's lower edge, 2.1, its radius is 1.15 against the
    // leaves' 0.98.
    return {assemble({{trunk, bark, {0, 0.6f, 0}, {0.5f, 1.2f, 0.5f}},
                      {cone, leaves, {0, 2.2f, 0}, {3.6f, 2.4f, 3.6f}},
                      {cone, snow, {0, 2.75f, 0}, {2.3f, 1.3f, 2.3f}},
                      {cone, shade(leaves, 0.08f), {0, 3.8f, 0}, {2.8f, 2.2f, 2.8f}},
                      {cone, snow, {0, 4.3f, 0}, {1.8f, 1.2f, 1.8f}},
                      {cone, shade(leaves, 0.15f), {0, 5.3f, 0}, {1.9f, 2.2f, 1.9f}},
                      {cone, snow, {0, 5.9f, 0}, {1.1f, 1.0f, 1.1f}}})};
}

Piece roundTree(Color leaves, Color trunk) {
    auto ball = primitives::sphere(0.5f, 8, 5);
    // The trunk ends at 2.4, inside the crown that starts near 2.0, so no gap opens between them.
    return {assemble({{primitives::cylinder(0.5f, 1, 6), trunk, {0, 1.2f, 0}, {0.55f, 2.4f, 0.55f}},
                      {ball, leaves, {0, 3.6f, 0}, {3.6f, 3.2f, 3.6f}, {}, 0.05f},
                      {ball, shade(leaves, 0.1f), {0.7f, 4.6f, -0.5f}, {2.2f, 2, 2.2f}, {}, 0.04f}})};
}

Piece lollipop(Color outer, Color inner) {
    auto disc = primitives::cylinder(1, 1, 14);
    Vec3 facing{90, 0, 0}; // the disc's axis along z, toward the camera
    // The smaller a disc, the thicker it is (0.4, 0.5, 0.6), so each ring stands 0.05 units proud
    // of the one around it on both faces; equal thicknesses would make the faces coincide and
    // flicker.
    return {assemble({{primitives::cylinder(0.15f, 1, 6), Color::white(), {0, 2.6f, 0}, {1, 5.2f, 1}},
                      {disc, outer, {0, 6, 0}, {1.7f, 0.4f, 1.7f}, facing},
                      {disc, inner, {0, 6, 0}, {1.15f, 0.5f, 1.15f}, facing},
                      {disc, outer, {0, 6, 0}, {0.5f, 0.6f, 0.5f}, facing}})};
}

Piece candyCane(Color stripe) {
    auto stick = primitives::cylinder(0.35f, 1, 8);
    std::vector<Part> parts;
    for (int i = 0; i < 8; ++i)
        parts.push_back(
            {stick, i % 2 ? stripe : Color::white(), {0, 0.4f + 0.8f * float(i), 0}, {1, 0.8f, 1}});
    // The hook: short pieces along a half circle over the top of the pole.
    for (int i = 0; i < 5; ++i) {
        // Five pieces of 36 degrees each, centred at 162, 126, 90, 54 and 18, lead from the pole's
        // top at (0, 6.4) over to (1.6, 6.4).
        float a = 162 - 36 * float(i);
        float rad = a * kPi / 180;
        Vec3 at{0.8f + 0.8f * std::cos(rad), 6.4f + 0.8f * std::sin(rad), 0};
        // Turning the upright stick by `a` about z lays it along the circle. An arc of 36 degrees
        // at radius 0.8 is about 0.50 long, so pieces of 0.56 overlap and close the bends.
        parts.push_back({stick, i % 2 ? Color::white() : stripe, at, {1, 0.56f, 1}, {0, 0, a}});
    }
    return {assemble(parts)};
}

Piece donut(Color glaze) {
    Color dough = Color::hex(0xd9a066);
    // The dough's tube radius equals its lift of 0.6, so it just rests on the ground.
    return {assemble({{primitives::torus(1.4f, 0.6f, 16, 8), dough, {0, 0.6f, 0}},
                      {primitives::torus(1.4f, 0.62f, 16, 8), glaze, {0, 0.78f, 0}, {1, 0.6f, 1}}})};
}

Piece cupcake(Color cup, Color cream) {
    auto ball = primitives::sphere(0.5f, 10, 6);
    // Each layer sinks into the one below: the cup ends at 1.6 and the cream starts at 1.15, the
    // cone spans 2.2 to 3.6 and the cherry starts at 3.4. The cream's radius of 1.5 overhangs the
    // cup's 1.3.
    return {assemble({{primitives::cylinder(1.3f, 1.6f, 12), cup, {0, 0.8f, 0}},
                      {ball, cream, {0, 1.9f, 0}, {3, 1.5f, 3}},
                      {primitives::cone(0.9f, 1.4f, 10), cream, {0, 2.9f, 0}},
                      {ball, Color::hex(0xe0233c), {0, 3.75f, 0}, {0.7f, 0.7f, 0.7f}}})};
}

namespace {

// Tall windows on the back wall, a cross of bars over each.
void addWindows(GameObject& root, const Piece& frame, const Piece& pane) {
    using namespace room;
    for (float x : kWindowX) {
        // Each layer comes nearer to the camera: the frame's front is at z = 104.3, the pane's at
        // 103.7 and the bars' at 103.1. The extra 4 units leave a 2 unit border around the pane.
        place(root, "WindowFrame", frame, {x, kWindowY, kBack - 0.2f}, 0,
              {kWindowWidth + 4, kWindowHeight + 4, 1});
        place(root, "Window", pane, {x, kWindowY, kBack - 0.8f}, 0, {kWindowWidth, kWindowHeight, 1});
        place(root, "WindowBar", frame, {x, kWindowY, kBack - 1.6f}, 0, {1.6f, kWindowHeight, 0.6f});
        place(root, "WindowBar", frame, {x, kWindowY + 10, kBack - 1.6f}, 0, {kWindowWidth, 1.6f, 0.6f});
    }
}

// Wallpaper stripes, and pictures all the way up the back wall, keep a long climb past the
// windows from looking bare.
void addWallpaper(GameObject& root, const std::shared_ptr<Mesh>& box, const Piece& frame, Color wall) {
    using namespace room;
    const Piece stripe{assemble({{box, shade(wall, -0.07f)}})};
    // Stripes stand only 0.4 out from the wall, so the window frames and the skirting cover them.
    for (float x = kLeft + 4; x < kRight; x += 10)
        place(root, "Stripe", stripe, {x, kHeight / 2, kBack - 0.2f}, 0, {3.5f, kHeight, 0.4f});
    // A generator of its own with a fixed seed, so the pictures never disturb a world's
    // scattering.
    Scatter rnd(77);
    // Seven heights, 135 to 363. The lowest frame reaches down to 123.8 at most, above the window
    // frames' top at 107, and the step of 38 exceeds the tallest frame's 22.4, so pictures cannot
    // overlap.
    for (float y = 135; y < kHeight - 30; y += 38) {
        float x = rnd.range(-85, 25), w = rnd.range(14, 26), h = rnd.range(12, 20);
        Color paint = hsvToRgb(rnd.range(0, 1), 0.45f, 0.9f);
        place(root, "Picture", frame, {x, y, kBack - 0.6f}, 0, {w + 2.4f, h + 2.4f, 0.8f});
        // The paint is baked into the mesh, so each picture gets its own.
        place(root, "Picture", {assemble({{box, paint}})}, {x, y, kBack - 1.1f}, 0, {w, h, 0.4f});
    }
}

} // namespace

void addRoom(GameObject& root, const RoomLook& look) {
    using namespace room;
    // The floor and the side walls run 60 units in front of the tower.
    const float midX = (kLeft + kRight) / 2, midZ = (kBack - 60) / 2;
    const Piece floor{
        tiles(kRight - kLeft, kBack + 60, look.floorAcross, look.floorDeep, look.floorA, look.floorB)};
    // Raised above both the level's ground and the 0.03 of addTerrain, so the tiles win where they
    // overlap.
    place(root, "Floor", floor, {midX, 0.05f, midZ});
    auto box = primitives::box();
    const Piece wall{assemble({{box, look.wall}})};
    const Piece skirting{assemble({{box, look.skirting}})};
    const Piece frame{assemble({{box, look.frame}})};
    const Piece pane{assemble({{box, look.window}}), look.windowFinish};
    // Walls are 4 thick and centred 2 behind their face, which puts the face exactly on the room's
    // measure. The extra 8 in width reaches behind both side walls and closes the corners.
    place(root, "BackWall", wall, {midX, kHeight / 2, kBack + 2}, 0, {kRight - kLeft + 8, kHeight, 4});
    for (float x : {kLeft - 2, kRight + 2})
        place(root, "SideWall", wall, {x, kHeight / 2, midZ}, 0, {4, kHeight, kBack + 70});
    place(root, "Skirting", skirting, {midX, 2, kBack - 0.5f}, 0, {kRight - kLeft, 4, 1.5f});
    for (float x : {kLeft + 0.5f, kRight - 0.5f})
        place(root, "Skirting", skirting, {x, 2, midZ}, 0, {1.5f, 4, kBack + 60});
    addWindows(root, frame, pane);
    addWallpaper(root, box, frame, look.wall);
}

void addSpecks(GameObject& root, const Specks& specks) {
    GameObject& go = root.scene().createObject("Specks", &root.transform());
    // The sphere's centre is about 30.6 units from the eye, less than its radius of 32, so specks
    // also appear right around the camera.
    go.addComponent<FollowCamera>().offset = {-6, 0, 30};
    auto& p = go.addComponent<ParticleSystem>();
    p.looping = true;
    p.duration = 10;
    p.shape = EmitShape::Sphere;
    p.shapeRadius = 32;
    p.rateOverTime = specks.rate;
    // With lives of 6 to 9 seconds, a rate of 40 keeps roughly 300 specks alive; raising either
    // raises the drawing cost.
    p.startLifetime = {6, 9};
    p.startSpeed = {0.1f, 0.5f};
    p.startSize = {specks.size * 0.6f, specks.size * 1.4f};
    p.startColorA = specks.a;
    p.startColorB = specks.b;
    // Negative gravity pulls upward, which makes bubbles rise.
    p.gravity = specks.rise ? -0.06f : 0.05f;
    p.drag = 0.4f;
}

void addTerrain(GameObject& root, Color a, Color b) {
    // Cells of 20 units; placed at z = 300, the cover runs from z = -150 to 750.
    const Piece cover{sheet(900, 900, 45, a, b)};
    place(root, "Terrain", cover, {0, 0.03f, 300});
}

void addClouds(GameObject& root, Scatter& rnd, int count, float yMin, float yMax, Color tint) {
    // Built once and shared by every call, so clouds of all worlds use the same mesh and differ
    // only in scale and tint.
    static const Piece puff = cloud();
    for (int i = 0; i < count; ++i) {
        Vec3 p = rnd.inView(30, 220, 1.4f);
        // inView returns points on the ground, so the height is filled in here.
        p.y = rnd.range(yMin, yMax);
        float size = rnd.range(9, 18);
        GameObject& c =
            place(root, "Cloud", puff, p, rnd.range(-15, 15), {size, size * 0.8f, size * 0.6f}, tint);
        c.addComponent<CloudMovement>();
    }
}

void addBackdrop(GameObject& root, Scatter& rnd, const Piece& piece, int count, float zMin, float zMax,
                 Vec3 size, Color tint) {
    for (int i = 0; i < count; ++i) {
        // One factor for all three axes keeps the proportions: a `size` of 40 gives 24 to 52
        // units.
        float s = rnd.range(0.6f, 1.3f);
        place(root, "Backdrop", piece, rnd.inView(zMin, zMax, 1.6f), rnd.range(0, 360), size * s, tint);
    }
}

void scatterOnGround(GameObject& root, Scatter& rnd, const char* name, const Piece& piece, int count,
                     float zMin, float zMax, float scaleMin, float scaleMax, Color tint, bool sway) {
    for (int i = 0; i < count; ++i) {
        float s = rnd.range(scaleMin, scaleMax);
        GameObject& go = place(root, name, piece, rnd.inView(zMin, zMax), rnd.range(0, 360), {s, s, s}, tint);
        // Sway takes the rotation it finds in its Start as the rest pose, so the random yaw given
        // by place is kept.
        if (sway) go.addComponent<Sway>().degrees = 2.5f;
    }
}

} // namespace bb::worlds
