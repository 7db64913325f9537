/*
 * Implements the vector, quaternion, matrix, smoothing, noise and colour functions. Angles are
 * degrees at the interface and radians inside. Rotations meet in Mat4::rotation: trs builds on it,
 * and eulerAngles reads its angles back out of the matrix. Several quaternion functions rely on
 * unit length, so those that build or blend quaternions normalise where rounding or the formula
 * calls for it.
 */
#include <cmath>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/mathf.h"

namespace bb {

float angleBetween(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A zero-length vector has no direction; returning 0 avoids dividing by zero.
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
    return std::acos(clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.magnitude();
    // Returning target itself gives an exact arrival, so callers can compare for equality. The
    // zero test also covers a negative maxDelta, which would otherwise reach the division by len.
    if (len <= maxDelta || len == 0) return target;
    return current + d / len * maxDelta;
}

// ---- quaternions

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A unit quaternion stores the half angle: 90 degrees gives sin and cos of 45, about 0.707
    // each.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first: z, then x, then y. eulerAngles relies on this same order.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    return n > 1e-12f ? Quat{x / n, y / n, z / n, w / n} : Quat{};
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must read as 0 to
    // stay in [0, 360). An input of -90 gives 270.
    return r >= 360.0f ? 0.0f : r;
}

Vec3 Quat::eulerAngles() const {
    Mat4 r = Mat4::rotation(normalized());
    // r.m[col][row]; R = Ry * Rx * Rz gives R(1,2) = -sin x.
    float r12 = r.m[2][1], r02 = r.m[2][0], r22 = r.m[2][2], r10 = r.m[0][1], r11 = r.m[1][1];
    // Rounding may leave the sine slightly outside -1..1, where asin has no answer.
    float sx = clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else { // gimbal lock: fold z into y
        // With x at 90 degrees only y - z can be recovered, and at -90 only y + z. So euler(90,
        // 30, 10) reads back as about (90, 20, 0), which is the same rotation.
        ey = std::atan2(-r.m[0][2], r.m[0][0]);
        ez = 0;
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return {};
    Vec3 r = cross(up, f);
    // With up parallel to forward, or zero, there is no sideways axis, so the shortest turn from
    // +z is used and the roll is whatever that gives.
    if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vec3::forward(), f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is large enough to divide by; s is four times
    // that component. Using the trace form alone would divide by nearly zero for turns close to
    // 180 degrees, where w vanishes.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return {};
    // For opposite vectors the cross product vanishes, so any perpendicular axis serves for the
    // half turn. Crossing with right fails when a lies along x, and up then takes over.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = cross(a, b);
    // The cross product has length sin and 1 + d is 1 + cos, whose ratio is the tangent of the
    // half angle, so normalising yields the rotation without trigonometry. For +x to +y this is
    // (0, 0, 1, 1), normalised to about (0, 0, 0.707, 0.707).
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The dot is the
    // cosine of half the angle, hence the doubling below.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    return d > 0.9999999f ? 0.0f : 2.0f * std::acos(clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal inputs sin(th) tends to zero and the weights below would be unstable, so a
    // normalised straight blend stands in.
    if (d > 0.9995f)
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. The cap at 1 stops at the target, and
    // slerp clamps a negative t to 0.
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// eps is scaled to degrees: 0.001 accepts rotations up to about 0.57 degrees apart.
bool nearlyEqual(Quat a, Quat b, float eps) { return angleBetween(a, b) <= eps * kRad2Deg * 10; }

// ---- matrices

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Expects a unit quaternion; another length would mix scale into the matrix, which is why
// eulerAngles normalises first.
Mat4 Mat4::rotation(Quat q) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0][0] = 1 - 2 * (yy + zz);
    r.m[0][1] = 2 * (xy + wz);
    r.m[0][2] = 2 * (xz - wy);
    r.m[1][0] = 2 * (xy - wz);
    r.m[1][1] = 1 - 2 * (xx + zz);
    r.m[1][2] = 2 * (yz + wx);
    r.m[2][0] = 2 * (xz + wy);
    r.m[2][1] = 2 * (yz - wx);
    r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // acts before rotation without a full product.
    for (int row = 0; row < 3; ++row) {
        r.m[0][row] *= s.x;
        r.m[1][row] *= s.y;
        r.m[2][row] *= s.z;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    r.m[2][2] = (f + n) / (f - n);
    // Copies view-space z into w, so the later divide shrinks distant points. With n = 1 and f = 3
    // the depth row is 2z - 3: z = 1 gives -1/1 = -1 and z = 3 gives 3/3 = 1.
    r.m[2][3] = 1;
    r.m[3][2] = -2 * f * n / (f - n);
    r.m[3][3] = 0;
    return r;
}

Mat4 Mat4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    r.m[0][0] = 2 / (rt - l);
    r.m[1][1] = 2 / (t - b);
    r.m[2][2] = 2 / (f - n);
    r.m[3][0] = -(rt + l) / (rt - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Row of this times column of o, so the product applies o first and this second.
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4(p, 1);
    // When w is 0 the point has no finite image, and the undivided coordinates are returned.
    return r.w != 0 ? r.xyz() / r.w : r.xyz();
}

Vec3 Mat4::multiplyVector(Vec3 v) const { return (*this * Vec4(v, 0)).xyz(); }

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

// Divides the matrix of cofactors by the determinant. The flat indexing works for either storage
// order, because transposing a matrix transposes its inverse.
Mat4 Mat4::inverse() const {
    const float* a = data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix yields identity, not an error. The limit is absolute: a uniform scale of
    // 1e-7 has determinant 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f) return r;
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return r;
}

// ---- scalar helpers

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) by a cheap rational: at x = 1 it gives 1/2.715, about 0.3683, against
    // 0.3679.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    // Limits speed by limiting the distance the spring feels: maxSpeed 10 with smoothTime 0.5 lets
    // it see at most 5 units.
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((original - current > 0.0f) == (out > original)) { // do not overshoot
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 original = target;
    float maxChange = maxSpeed * smoothTime;
    // Shortens the whole vector instead of each axis, so a capped move keeps its direction.
    if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
    target = current - change;
    Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    Vec3 out = target + (change + temp) * e;
    // A positive dot means out lies beyond the target as seen from current.
    if (dot(original - current, out - original) > 0) {
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}

// Eases a cell fraction so that slope and curvature are zero at 0 and 1, which hides the seams
// between cells; 0.5 stays 0.5.
static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
static float grad(int h, float x, float y) {
    switch (h & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}
static int perm(int i) {
    // A fixed hash in place of a permutation table.
    uint32_t h = uint32_t(i) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return int((h ^ (h >> 15)) & 255);
}

float perlinNoise(float x, float y) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float xf = x - float(xi), yf = y - float(yi);
    float u = fade(xf), v = fade(yf);
    // Nesting perm makes a corner's value depend on both coordinates, and neighbouring cells get
    // the same value for a shared corner, so the noise is continuous.
    int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    int ba = perm(perm(xi + 1) + yi), bb_ = perm(perm(xi + 1) + yi + 1);
    float x1 = lerp(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
    float x2 = lerp(grad(ab, xf, yf - 1), grad(bb_, xf - 1, yf - 1), u);
    // Moves the signed blend into 0..1. At whole-number coordinates every contribution is zero, so
    // the result there is exactly 0.5.
    return clamp01((lerp(x1, x2, v) + 1.0f) * 0.5f);
}

// ---- colours

Hsv rgbToHsv(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    Hsv out{0, mx > 0 ? d / mx : 0, mx};
    // Greys have no hue; returning here keeps hue 0 and avoids dividing by d = 0.
    if (d <= 0) return out;
    float h;
    // Hue counts sixths of the circle from red at 0, green at 2 and blue at 4. Adding 6 keeps
    // pinkish reds positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, so h is about 0.917.
    if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
    else h = (c.r - c.g) / d + 4.0f;
    out.h = h / 6.0f;
    return out;
}

Color hsvToRgb(float h, float s, float v, float alpha) {
    h = repeat(h, 1.0f) * 6.0f;
    // The remainder maps a sector of 6, should h reach it, back to 0.
    int i = int(std::floor(h)) % 6;
    float f = h - std::floor(h);
    // p is the lowest channel, q falls and t rises across a sector. For h 0.5, s 1, v 1 the sector
    // is 3 with f 0, giving (0, 1, 1), cyan.
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

} // namespace bb
