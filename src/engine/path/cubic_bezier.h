#pragma once
// One cubic Bézier segment: anchors p0 and p3, handles p1 and p2.
#include <array>

#include "engine/math/vec.h"

namespace bb {

using BezierSegment = std::array<Vec3, 4>;

/// Point at parameter `t` (0..1); exactly p0 at 0 and p3 at 1.
inline Vec3 bezierPoint(const BezierSegment& s, float t) {
    if (t <= 0) return s[0];
    if (t >= 1) return s[3];
    float u = 1 - t;
    return s[0] * (u * u * u) + s[1] * (3 * u * u * t) + s[2] * (3 * u * t * t) + s[3] * (t * t * t);
}

/// First derivative with respect to `t` (units per unit of t).
inline Vec3 bezierDerivative(const BezierSegment& s, float t) {
    float u = 1 - t;
    return (s[1] - s[0]) * (3 * u * u) + (s[2] - s[1]) * (6 * u * t) + (s[3] - s[2]) * (3 * t * t);
}

/// Cheap length estimate (between chord and control polygon), for choosing step counts.
inline float bezierLengthEstimate(const BezierSegment& s) {
    float net = distance(s[0], s[1]) + distance(s[1], s[2]) + distance(s[2], s[3]);
    return (distance(s[0], s[3]) + net) * 0.5f;
}

} // namespace bb
