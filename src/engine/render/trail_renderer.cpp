/*
 * Keeps timestamped points behind a moving object and turns them into a ribbon that faces the eye.
 * Recording ages and drops points; building only reads them and refills the one mesh owned here,
 * so a call for a second camera overwrites the first one's ribbon.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

void TrailRenderer::OnEnable() { RenderSystem::of(scene()).add(this); }
void TrailRenderer::OnDisable() { RenderSystem::of(scene()).remove(this); }

void TrailRenderer::record(float now) {
    // Ageing comes before the emitting check, so a trail that stopped emitting still fades away.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    Vec3 here = transform().position();
    if (points_.empty() || distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

const Mesh* TrailRenderer::buildMesh(Vec3 eye, float now) {
    // The ribbon runs from the oldest point through the newest to the object itself.
    std::vector<Point> pts = points_;
    if (emitting) pts.push_back({transform().position(), now});
    if (pts.size() < 2) return nullptr;
    Mesh& m = *mesh_;
    m.positions.clear();
    m.normals.clear();
    m.colors.clear();
    m.uvs.clear();
    m.indices.clear();
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vec3 a = pts[i > 0 ? i - 1 : 0].position, b = pts[i + 1 < n ? i + 1 : n - 1].position;
        Vec3 along = (b - a).normalized();
        Vec3 toEye = (eye - pts[i].position).normalized();
        Vec3 side = cross(along, toEye).normalized();
        // 0 at the tail, 1 at the object.
        float t = time > 0 ? clamp01(1 - (now - pts[i].born) / time) : 1;
        // With widths 0.4 and 0, t = 0.6 gives a ribbon 0.24 wide, each edge 0.12 from the centre.
        float halfWidth = lerp(endWidth, startWidth, t) * 0.5f;
        Color c = lerp(endColor, startColor, t);
        for (float s : {-1.0f, 1.0f}) {
            m.positions.push_back(pts[i].position + side * (halfWidth * s));
            m.normals.push_back(toEye);
            m.colors.push_back(c);
            m.uvs.push_back({t, s * 0.5f + 0.5f});
        }
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Each point owns two vertices, so segment 1 joins 2 and 3 to 4 and 5 with triangles 2-4-3
        // and 3-4-5.
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
    m.markChanged();
    return &m;
}

} // namespace bb
