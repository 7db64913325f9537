#pragma once
// Rotations. Euler angles are degrees applied about z, then x, then y (Ry * Rx * Rz).
#include "engine/math/vec.h"

namespace bb {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    /// Rotation by `degrees` about `axis` (need not be unit length).
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Rotation from Euler angles in degrees: about z, then x, then y.
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    /// Shortest rotation taking direction `from` to direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

inline float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// Angle between two rotations, degrees.
float angleBetween(Quat a, Quat b);
Quat slerp(Quat a, Quat b, float t);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
bool nearlyEqual(Quat a, Quat b, float eps = 1e-4f);

} // namespace bb
