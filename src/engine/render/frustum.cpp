/*
 * Tests boxes against the clip planes of a view-projection matrix, and turns local boxes into the
 * world boxes this test takes.
 */
#include "engine/render/frustum.h"

#include <cmath>

namespace bb {

Frustum::Frustum(const Mat4& vp) {
    auto row = [&](int r) { return Vec4(vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]); };
    // Clip space keeps -w <= x <= w, so row 3 plus or minus row 0 gives two planes. They stay
    // unnormalised, as only the sign is tested.
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) { return Vec4(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s); };
    planes_[0] = add(r3, r0, 1);
    planes_[1] = add(r3, r0, -1);
    planes_[2] = add(r3, r1, 1);
    planes_[3] = add(r3, r1, -1);
    planes_[4] = add(r3, r2, 1);
    planes_[5] = add(r3, r2, -1);
}

bool Frustum::intersects(const Bounds& b) const {
    Vec3 c = b.center(), e = b.extents();
    for (const Vec4& p : planes_) {
        // How far the box extends along the normal: extents (1, 2, 3) and normal (0, -1, 0) give
        // 2.
        float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
}

Bounds transformBounds(const Bounds& local, const Mat4& m) {
    Vec3 c = m.multiplyPoint(local.center()), e = local.extents();
    Vec3 out;
    for (int r = 0; r < 3; ++r)
        out[r] = std::fabs(m.m[0][r]) * e.x + std::fabs(m.m[1][r]) * e.y + std::fabs(m.m[2][r]) * e.z;
    return {c - out, c + out};
}

} // namespace bb
