/*
 * Appends quads and convex polygons to a UiDrawList as vertices and indices. quad() and convex()
 * first call ensureBatch(), which makes the last batch match the current texture and scissor; then
 * they add vertices, and triangles that name them by absolute position in the vertex list.
 * triangle() counts its indices into the last batch, so no triangle may be added before
 * ensureBatch() has run. Shapes with no alpha are dropped before they touch the list.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bb {

namespace {
// Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes first
// because the cast cannot hold values outside 0..255.
uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Vec2 normalized(Vec2 v) {
    float l = v.length();
    return l > 1e-6f ? v / l : Vec2{};
}
} // namespace

void UiPainter::ensureBatch() {
    // All zeros stand for no scissor; a real one is at least 1 wide and high, so the two never
    // compare equal.
    int clip[4] = {0, 0, 0, 0};
    if (clip_) {
        // Rounds outward to whole pixels: x from 10.3 to 20.2 gives left 10 and width 21 - 10 =
        // 11.
        clip[0] = int(std::floor(clip_->x));
        clip[1] = int(std::floor(clip_->y));
        clip[2] = std::max(1, int(std::ceil(clip_->xMax())) - clip[0]);
        clip[3] = std::max(1, int(std::ceil(clip_->yMax())) - clip[1]);
    }
    if (!out_.batches.empty()) {
        UiBatch& last = out_.batches.back();
        if (last.texture == texture_ && std::equal(clip, clip + 4, last.clip)) return;
        // An empty batch has no triangles that depend on its old state, so it is retargeted
        // instead of left behind.
        if (last.indexCount == 0) {
            last.texture = texture_;
            std::copy(clip, clip + 4, last.clip);
            return;
        }
    }
    UiBatch b;
    b.texture = texture_;
    b.firstIndex = uint32_t(out_.indices.size());
    std::copy(clip, clip + 4, b.clip);
    out_.batches.push_back(b);
}

UiPainter::Rgba8 UiPainter::rgba8(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

uint32_t UiPainter::vertex(Vec2 p, Vec2 uv, Rgba8 c) {
    out_.vertices.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
    return uint32_t(out_.vertices.size() - 1);
}

void UiPainter::triangle(uint32_t a, uint32_t b, uint32_t c) {
    out_.indices.push_back(a);
    out_.indices.push_back(b);
    out_.indices.push_back(c);
    out_.batches.back().indexCount += 3;
}

void UiPainter::quad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color) {
    if (color.a <= 0) return;
    ensureBatch();
    const Rgba8 c = rgba8(color);
    uint32_t i0 = vertex(pos[0], uv[0], c), i1 = vertex(pos[1], uv[1], c);
    uint32_t i2 = vertex(pos[2], uv[2], c), i3 = vertex(pos[3], uv[3], c);
    triangle(i0, i1, i2);
    triangle(i0, i2, i3);
}

// Draws a solid fan pulled in by half the fringe, then a fading strip along each soft edge. `uv`
// and `softEdge` are read at every index of `pos`, so they must be at least as long.
void UiPainter::convex(std::span<const Vec2> pos, std::span<const Vec2> uv, std::span<const uint8_t> softEdge,
                       Color color, float fringe) {
    const size_t n = pos.size();
    if (n < 3 || color.a <= 0) return;
    ensureBatch();
    // Outward edge normals (counter-clockwise polygon: outward is to the right of each edge).
    // A mirrored map turns the polygon clockwise; flip the normals with it.
    float area2 = 0;
    // The shoelace sum is twice the signed area; only its sign is used.
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pos[i], b = pos[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    const float outward = area2 < 0 ? -1.0f : 1.0f;
    std::vector<Vec2> edgeNormal(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 d = normalized(pos[(i + 1) % n] - pos[i]) * outward;
        edgeNormal[i] = softEdge[i] ? Vec2{d.y, -d.x} : Vec2{};
    }
    // Each corner moves half the fringe along the mean of its soft edges' normals (mitred).
    const float half = std::max(fringe, 0.0f) * 0.5f;
    std::vector<Vec2> offset(n);
    for (size_t i = 0; i < n; ++i) {
        size_t prev = (i + n - 1) % n;
        // Zero-length edges (where a pill's arcs meet) have no normal and must not halve the mean.
        auto counts = [&](size_t e) { return softEdge[e] && edgeNormal[e] != Vec2{}; };
        int soft = int(counts(prev)) + int(counts(i));
        Vec2 m = soft ? (edgeNormal[prev] + edgeNormal[i]) / float(soft) : Vec2{};
        float l2 = m.x * m.x + m.y * m.y;
        // Dividing by the squared length moves each edge by exactly `half`: at a square corner the
        // mean (0.5, -0.5) has l2 = 0.5, giving (half, -half). The 0.25 floor keeps sharp corners
        // from shooting out, at most twice `half`.
        offset[i] = l2 > 1e-6f ? m * (half / std::max(l2, 0.25f)) : Vec2{};
    }
    const uint32_t inner = uint32_t(out_.vertices.size());
    const Rgba8 solid = rgba8(color), clear = rgba8(color.withAlpha(0));
    for (size_t i = 0; i < n; ++i)
        vertex(pos[i] - offset[i], uv[i], solid);
    for (size_t i = 1; i + 1 < n; ++i)
        triangle(inner, inner + uint32_t(i), inner + uint32_t(i + 1));
    for (size_t i = 0; i < n; ++i) {
        if (!softEdge[i]) continue;
        size_t j = (i + 1) % n;
        uint32_t a = inner + uint32_t(i), b = inner + uint32_t(j);
        uint32_t oa = vertex(pos[i] + offset[i], uv[i], clear), ob = vertex(pos[j] + offset[j], uv[j], clear);
        triangle(a, oa, ob);
        triangle(a, ob, b);
    }
}

} // namespace bb
