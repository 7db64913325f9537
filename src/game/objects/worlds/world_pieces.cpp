#include "game/objects/worlds/world_pieces.h"

#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "game/objects/worlds/world_movers.h"

namespace bb::worlds {

Piece cloud() {
    auto puff = primitives::sphere(0.5f, 7, 4);
    Color top = Color::white(), under = Color::hex(0xe4ecf6);
    return {assemble({{puff, top, {0, 0.1f, 0}, {1, 0.62f, 0.7f}},
                      {puff, top, {-0.38f, 0.02f, 0.05f}, {0.62f, 0.48f, 0.55f}},
                      {puff, top, {0.4f, 0, -0.04f}, {0.7f, 0.44f, 0.5f}},
                      {puff, under, {0.05f, -0.14f, 0}, {1.3f, 0.22f, 0.6f}}}),
            Finish::Sky};
}

Piece mountain(Color body, Color cap) {
    auto cone = primitives::cone(0.5f, 1, 7);
    return {assemble({{cone, body, {0, 0.5f, 0}, Vec3::one(), {}, 0.05f},
                      {cone, cap, {0, 0.86f, 0}, {0.31f, 0.3f, 0.31f}, {}, 0}})};
}

Piece hill(Color c) { return {assemble({{primitives::sphere(0.5f, 9, 5), c, {}, {1, 0.45f, 1}, {}, 0.04f}})}; }

Piece rock(Color c) { return {assemble({{primitives::sphere(0.5f, 6, 4), c, {0, 0.2f, 0}, {1, 0.7f, 0.85f}, {}, 0.12f}})}; }

Piece pine(Color leaves, Color snow) {
    auto cone = primitives::cone(0.5f, 1, 7);
    auto trunk = primitives::cylinder(0.5f, 1, 6);
    Color bark = Color::hex(0x8a5a3c);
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
    return {assemble({{primitives::cylinder(0.5f, 1, 6), trunk, {0, 1.2f, 0}, {0.55f, 2.4f, 0.55f}},
                      {ball, leaves, {0, 3.6f, 0}, {3.6f, 3.2f, 3.6f}, {}, 0.05f},
                      {ball, shade(leaves, 0.1f), {0.7f, 4.6f, -0.5f}, {2.2f, 2, 2.2f}, {}, 0.04f}})};
}

void addClouds(GameObject& root, Scatter& rnd, int count, float yMin, float yMax, Color tint) {
    static const Piece puff = cloud();
    for (int i = 0; i < count; ++i) {
        Vec3 p = rnd.inView(30, 220, 1.4f);
        p.y = rnd.range(yMin, yMax);
        float size = rnd.range(9, 18);
        GameObject& c = place(root, "Cloud", puff, p, rnd.range(-15, 15), {size, size * 0.8f, size * 0.6f}, tint);
        c.addComponent<CloudMovement>();
    }
}

void addBackdrop(GameObject& root, Scatter& rnd, const Piece& piece, int count, float zMin, float zMax, Vec3 size,
                 Color tint) {
    for (int i = 0; i < count; ++i) {
        float s = rnd.range(0.6f, 1.3f);
        place(root, "Backdrop", piece, rnd.inView(zMin, zMax, 1.6f), rnd.range(0, 360), size * s, tint);
    }
}

void scatterOnGround(GameObject& root, Scatter& rnd, const char* name, const Piece& piece, int count, float zMin,
                     float zMax, float scaleMin, float scaleMax, Color tint, bool sway) {
    for (int i = 0; i < count; ++i) {
        float s = rnd.range(scaleMin, scaleMax);
        GameObject& go = place(root, name, piece, rnd.inView(zMin, zMax), rnd.range(0, 360), {s, s, s}, tint);
        if (sway) go.addComponent<Sway>().degrees = 2.5f;
    }
}

} // namespace bb::worlds
