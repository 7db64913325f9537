#pragma once
// Scalar helpers the game's formulas are written with.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/vec.h"

namespace bb {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
/// `v` held within the int's range (NaN counts as 0): a computed count that cannot overflow.
inline constexpr int saturatingInt(double v) {
    if (!(v == v)) return 0;
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}
/// a + b, held at the int's limits instead of overflowing.
inline constexpr int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
/// Lerp with `t` clamped to 0..1.
inline constexpr float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }
/// Where `v` lies between `a` and `b`, clamped to 0..1.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// `t` wrapped into [0, length).
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
/// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
/// Critically damped spring toward `target` (omega = 2 / smoothTime); `velocity` is kept by the caller.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
/// Value 0..1 of 2D Perlin-style gradient noise.
float perlinNoise(float x, float y);

} // namespace bb
