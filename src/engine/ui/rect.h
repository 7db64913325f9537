#pragma once
// 2D geometry of the UI: axis-aligned rectangles and affine maps between rectangle spaces.
#include <algorithm>
#include <cmath>

#include "engine/math/vec.h"

namespace bb {

/// Axis-aligned rectangle: `x`, `y` is the bottom-left corner, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
    static constexpr Rect fromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    /// The overlap of two rectangles (zero-sized when they do not meet).
    static Rect intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

/// p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise by `radians`.
    static Affine2 rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this after o: (this * o).apply(p) == apply(o.apply(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// Identity when the map is singular (a zero scale), so callers never divide by zero.
    Affine2 inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool singular() const { return std::fabs(a * d - b * c) < 1e-12f; }
    /// Bounds of `r` after the map.
    Rect applyBounds(const Rect& r) const {
        Vec2 p[4] = {apply(r.min()), apply({r.xMax(), r.y}), apply(r.max()), apply({r.x, r.yMax()})};
        Vec2 lo = p[0], hi = p[0];
        for (Vec2 q : p) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        return Rect::fromMinMax(lo, hi);
    }
};

} // namespace bb
