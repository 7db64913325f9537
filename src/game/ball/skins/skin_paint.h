#pragma once
// Painting a skin's body: a pattern is a colour for each direction from the body's centre, and
// the texture maps it back onto the body's u (around y) and v (pole to pole).
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace bb::skin_paint {

using Pattern = std::function<Color(Vec3 direction)>;

/// The direction that texture coordinates (u, v) show on a round body.
Vec3 directionAt(float u, float v);
/// A texture of `width` x `height` texels painted with `pattern`, made anew.
std::shared_ptr<Texture> paintPattern(const Pattern& pattern, int width, int height);

/// The texture of a pattern that captures nothing, painted once per size and then shared:
/// painting takes milliseconds, and a skin's ball is built for every level and every icon.
template <class F>
std::shared_ptr<Texture> paintRound(F pattern, int width = 256, int height = 128) {
    static_assert(std::is_empty_v<F>, "a pattern with captures is not the same for every call; use paintPattern");
    static std::map<std::pair<int, int>, std::shared_ptr<Texture>> painted;
    auto& t = painted[{width, height}];
    if (!t) t = paintPattern(pattern, width, height);
    return t;
}

/// Smooth value noise in 0..1 at `p` (one cell per unit).
float noise(Vec3 p);
/// Noise of a few octaves, 0..1, starting at `frequency` cells per unit.
float fractal(Vec3 p, float frequency, int octaves = 3);
/// `n` directions spread evenly over the sphere (a Fibonacci spiral).
std::vector<Vec3> evenDirections(int n);
/// Angle in radians between two unit directions.
float radiansBetween(Vec3 a, Vec3 b);
/// Coordinates of `d` in the tangent plane at `centre` (x toward +x where it can, y up), by
/// the angle from `centre`; for marks painted as flat shapes.
Vec2 tangentAt(Vec3 centre, Vec3 d);
/// 0 inside the edge, 1 outside, blended over `soft`: antialiased shapes.
float step(float edge, float x, float soft = 0.01f);

} // namespace bb::skin_paint
