/*
 * Makes bodies by moving a unit sphere's vertices in or out, and hands out the small pieces.
 * `roundBody` builds a new mesh for each call. The pieces are built on first use and then shared,
 * cones and cylinders per segment count, so editing one would alter it for all its users; size
 * them through the part's scale.
 */
#include "game/ball/skins/skin_shapes.h"

#include <cmath>
#include <map>

#include "engine/render/primitives.h"

namespace bb::skin_shapes {

std::shared_ptr<Mesh> roundBody(const Radius& radius, int segments, int rings, bool flat) {
    auto mesh = primitives::sphere(1, segments, rings, false);
    for (Vec3& p : mesh->positions) {
        Vec3 d = p.normalized();
        // Moving a vertex along its own direction keeps its texture coordinates true; normals and
        // bounds must be redone afterwards.
        p = d * radius(d);
    }
    if (flat) mesh->makeFlat();
    else mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

float ellipsoid(Vec3 d, Vec3 h) {
    return 1.0f / std::sqrt(d.x * d.x / (h.x * h.x) + d.y * d.y / (h.y * h.y) + d.z * d.z / (h.z * h.z));
}

std::shared_ptr<Mesh> ball() {
    static auto m = primitives::sphere(0.5f, 12, 8);
    return m;
}

std::shared_ptr<Mesh> smoothBall() {
    static auto m = primitives::sphere(0.5f, 16, 10, false);
    return m;
}

std::shared_ptr<Mesh> cone(int segments) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    auto& m = cache[segments];
    if (!m) m = primitives::cone(0.5f, 1, segments);
    return m;
}

std::shared_ptr<Mesh> cylinder(int segments) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    auto& m = cache[segments];
    if (!m) m = primitives::cylinder(0.5f, 1, segments);
    return m;
}

std::shared_ptr<Mesh> cube() {
    static auto m = primitives::box();
    return m;
}

std::shared_ptr<Mesh> ring() {
    static auto m = primitives::torus(0.5f, 0.12f, 20, 6);
    return m;
}

} // namespace bb::skin_shapes
