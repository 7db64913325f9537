/*
 * Keeps a box as two corners and works out centre, half-size and size from them on request.
 */
#pragma once
// An axis-aligned box.
#include <cmath>

#include "engine/math/vec.h"

namespace bb {

struct Bounds {
    Vec3 min{}, max{};

    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {lo, hi}; }
    static Bounds fromCenterExtents(Vec3 center, Vec3 extents) { return {center - extents, center + extents}; }
    Vec3 center() const { return (min + max) * 0.5f; }
    /// Half the size along each axis.
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }
    // Points on a face count as inside; if min exceeds max on some axis, nothing is contained.
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

} // namespace bb
