#pragma once
// Column-major 4x4 matrices (m[col][row]), as OpenGL ES expects them.
#include "engine/math/quat.h"

namespace bb {

struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    /// Translation * rotation * scale.
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    /// Left-handed perspective: camera looks along +z, +x stays on the right. Depth maps to [-1, 1].
    static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 multiplyPoint(Vec3 p) const;  ///< with perspective divide
    Vec3 multiplyVector(Vec3 v) const; ///< ignores translation
    Mat4 inverse() const;
    Mat4 transposed() const;
    const float* data() const { return &m[0][0]; }
};

} // namespace bb
