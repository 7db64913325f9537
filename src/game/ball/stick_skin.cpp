/*
 * Draws a stick as a tube laid along a chain of bones. Each LateUpdate brings the bones into the
 * object's own space and, if they have moved since the last time, smooths the chain and rebuilds
 * the mesh that Awake took from the renderer or created. Awake therefore has to run first.
 */
#include "game/ball/stick_skin.h"

#include <cmath>
#include <cstdint>

#include "engine/math/mathf.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace bb {

std::vector<Vec3> smoothChain(std::vector<Vec3> points, int passes) {
    if (points.size() < 3) return points;
    std::vector<Vec3> next = points;
    for (int pass = 0; pass < passes; ++pass) {
        // Reads one buffer and writes the other, so a point never mixes with neighbours already
        // smoothed in this pass. Heights 0, 4, 0 turn into 0, 2, 0. The ends are not written and
        // stay as copied.
        for (size_t i = 1; i + 1 < points.size(); ++i) next[i] = (points[i - 1] + points[i] * 2 + points[i + 1]) * 0.25f;
        points.swap(next);
    }
    return points;
}

namespace {

Vec3 tangentAt(const std::vector<Vec3>& line, size_t i) {
    size_t a = i == 0 ? 0 : i - 1, b = i + 1 < line.size() ? i + 1 : i;
    Vec3 t = line[b] - line[a];
    return t.sqrMagnitude() > 1e-12f ? t.normalized() : Vec3::forward();
}

/// Any direction square to `t`.
Vec3 squareTo(Vec3 t) {
    Vec3 n = cross(t, std::fabs(t.y) < 0.9f ? Vec3::up() : Vec3::right());
    return n.normalized();
}

} // namespace

void layTube(Mesh& mesh, const std::vector<Vec3>& line, float startRadius, float endRadius, int sides) {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
    mesh.subMeshes.clear();
    // Too few points or sides leave an empty mesh, still marked as changed.
    if (line.size() < 2 || sides < 3) return mesh.markChanged();
    // Each ring's frame is carried along from the previous one, so the tube does not twist.
    Vec3 normal = squareTo(tangentAt(line, 0));
    const uint32_t ring = uint32_t(sides) + 1; // the seam is doubled for the texture's u
    for (size_t i = 0; i < line.size(); ++i) {
        Vec3 t = tangentAt(line, i);
        // Removes the part of the old normal that runs along the new tangent. If nothing is left,
        // a fresh perpendicular is chosen.
        normal = normal - t * dot(normal, t);
        normal = normal.sqrMagnitude() > 1e-12f ? normal.normalized() : squareTo(t);
        Vec3 binormal = cross(t, normal);
        float along = float(i) / float(line.size() - 1);
        float radius = startRadius + (endRadius - startRadius) * along;
        for (uint32_t k = 0; k < ring; ++k) {
            float a = 2 * kPi * float(k) / float(sides);
            Vec3 out = normal * std::cos(a) + binormal * std::sin(a);
            mesh.positions.push_back(line[i] + out * radius);
            mesh.normals.push_back(out);
            mesh.uvs.push_back({float(k) / float(sides), along});
        }
    }
    for (uint32_t i = 0; i + 1 < uint32_t(line.size()); ++i)
        for (uint32_t k = 0; k < uint32_t(sides); ++k) {
            uint32_t a = i * ring + k, b = a + 1, c = a + ring, d = c + 1;
            mesh.addTriangle(a, b, c);
            mesh.addTriangle(b, d, c);
        }
    mesh.markChanged();
}

void StickSkin::Awake() {
    auto* r = gameObject().getComponent<MeshRenderer>();
    if (r && !r->mesh) r->mesh = Mesh::create();
    mesh_ = r ? r->mesh : Mesh::create();
}

void StickSkin::LateUpdate() {
    std::vector<Vec3> at;
    at.reserve(bones.size());
    for (const Ref<Transform>& b : bones)
        if (b) at.push_back(transform().inverseTransformPoint(b->position()));
    // Compares bone positions alone: a new radius, side count or smoothing takes effect once a
    // bone moves.
    if (at == laidOn_) return; // a resting stick keeps its mesh
    // Copied before `at` is moved from on the next line.
    laidOn_ = at;
    layTube(*mesh_, smoothChain(std::move(at), smoothing), tipRadius, bodyRadius, sides);
}

} // namespace bb
