#pragma once
// The meshes skins are made of: bodies shaped by a radius per direction (so a body's texture,
// painted per direction, fits it exactly) and the small shared pieces parts use.
#include <functional>
#include <memory>

#include "engine/math/vec.h"
#include "engine/render/mesh.h"

namespace bb::skin_shapes {

using Radius = std::function<float(Vec3 direction)>;

/// A closed body whose surface lies `radius(d)` from the centre along every direction d, with
/// the texture coordinates of `skin_paint::directionAt`.
std::shared_ptr<Mesh> roundBody(const Radius& radius, int segments = 28, int rings = 18, bool flat = true);
/// Distance from the centre to the surface of an ellipsoid with these half-axes, along `d`.
float ellipsoid(Vec3 d, Vec3 halfAxes);

/// Unit pieces (sphere of diameter 1, cone and cylinder of height 1 along y, cube), shared.
std::shared_ptr<Mesh> ball();
std::shared_ptr<Mesh> smoothBall();
std::shared_ptr<Mesh> cone(int segments = 10);
std::shared_ptr<Mesh> cylinder(int segments = 14);
std::shared_ptr<Mesh> cube();
/// A ring of tube lying in the xz plane, radius 0.5 to the tube's middle.
std::shared_ptr<Mesh> ring();

} // namespace bb::skin_shapes
