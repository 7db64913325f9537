/*
 * Turns a function of direction into a texture. `paintPattern` gets a direction for each texel
 * from `directionAt`, calls the pattern and stores the colour as bytes. Patterns build their marks
 * from the noise, angle and edge helpers, which use no random state, so the same pattern paints
 * the same image again.
 */
#include "game/ball/skins/skin_paint.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace bb::skin_paint {

// v runs from -y at 0 to +y at 1; on the equator u = 0 is +x and u = 0.25 is +z.
Vec3 directionAt(float u, float v) {
    float phi = 2 * kPi * u, lat = (v - 0.5f) * kPi;
    return {std::cos(lat) * std::cos(phi), std::sin(lat), std::cos(lat) * std::sin(phi)};
}

std::shared_ptr<Texture> paintPattern(const Pattern& pattern, int width, int height) {
    auto t = Texture::create(width, height);
    t->repeat = true;
    auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255)); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The half texel samples centres, so the first and last columns are neighbours across
            // the seam, not duplicates.
            Color c = pattern(directionAt((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height)));
            uint8_t* px = t->pixel(x, y);
            px[0] = byte(c.r);
            px[1] = byte(c.g);
            px[2] = byte(c.b);
            px[3] = byte(c.a);
        }
    ++t->version;
    return t;
}

namespace {
float lattice(int x, int y, int z) {
    // Unsigned arithmetic lets negative cells and overflow wrap in a defined way.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float smooth(float t) { return t * t * (3 - 2 * t); }
} // namespace

float noise(Vec3 p) {
    // Floor, not truncation: -0.3 belongs to cell -1 with fraction 0.7.
    int x = int(std::floor(p.x)), y = int(std::floor(p.y)), z = int(std::floor(p.z));
    float fx = smooth(p.x - float(x)), fy = smooth(p.y - float(y)), fz = smooth(p.z - float(z));
    auto plane = [&](int zz) {
        float a = lerp(lattice(x, y, zz), lattice(x + 1, y, zz), fx);
        float b = lerp(lattice(x, y + 1, zz), lattice(x + 1, y + 1, zz), fx);
        return lerp(a, b, fy);
    };
    return lerp(plane(z), plane(z + 1), fz);
}

float fractal(Vec3 p, float frequency, int octaves) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += noise(p * frequency) * amplitude;
        weight += amplitude;
        frequency *= 2;
        amplitude *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the result in 0..1.
    // `octaves` must be at least 1.
    return sum / weight;
}

std::vector<Vec3> evenDirections(int n) {
    std::vector<Vec3> out;
    const float golden = kPi * (3 - std::sqrt(5.0f));
    for (int i = 0; i < n; ++i) {
        float y = 1 - 2 * (float(i) + 0.5f) / float(n);
        float r = std::sqrt(std::max(0.0f, 1 - y * y));
        out.push_back({r * std::cos(golden * float(i)), y, r * std::sin(golden * float(i))});
    }
    return out;
}

float radiansBetween(Vec3 a, Vec3 b) { return std::acos(std::clamp(dot(a, b), -1.0f, 1.0f)); }

Vec2 tangentAt(Vec3 centre, Vec3 d) {
    Vec3 side = cross(Vec3::up(), centre);
    // A centre on the y axis has no sideways direction of its own, so +x stands in.
    if (side.sqrMagnitude() < 1e-6f) side = Vec3::right();
    side = side.normalized();
    Vec3 up = cross(centre, side).normalized();
    Vec3 flat = d - centre * dot(d, centre);
    float a = radiansBetween(centre, d);
    Vec2 dir{dot(flat, side), dot(flat, up)};
    float len = dir.length();
    // Scales by the angle, not the projected length, which is only 0.84 at 1 radian.
    return len > 1e-6f ? Vec2{dir.x / len * a, dir.y / len * a} : Vec2{};
}

// The blend is centred on `edge`: 0.045 with `soft` 0.015 runs from 0.0375 to 0.0525. `soft` must
// not be 0.
float step(float edge, float x, float soft) { return clamp01((x - edge) / soft + 0.5f); }

} // namespace bb::skin_paint
