#pragma once
// An axis-aligned box in world space.
#include "engine/math/vec.h"

namespace bb {

struct Bounds {
    Vec3 center;  ///< world units
    Vec3 extents; ///< half the size along each world axis

    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        Vec3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
    }
};

} // namespace bb
