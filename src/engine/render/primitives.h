#pragma once
// Procedural meshes, centred on the origin with y as the axis of the round ones. `flat` gives
// each face its own normal (the low-poly look); otherwise normals are smooth.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace bb::primitives {

/// A point of a turned profile: distance from the y axis and height, units.
struct ProfilePoint {
    float radius, y;
};

/// Turns a profile (ordered from top to bottom on the outside) about the y axis; u runs once
/// around, v from 1 at the first profile point to 0 at the last.
std::shared_ptr<Mesh> lathe(const std::vector<ProfilePoint>& profile, int segments, bool flat = true);

/// Box of `size` units; always flat.
std::shared_ptr<Mesh> box(Vec3 size = Vec3::one());
/// Box of `size` units with every edge cut off at 45 degrees, `bevel` units in from each face;
/// always flat. Sub-mesh 0 holds the six faces, sub-mesh 1 the cut edges and corners.
std::shared_ptr<Mesh> chamferedBox(Vec3 size, float bevel);
/// Quad of `width` x `height` units in the xy plane, facing -z (toward a default camera).
std::shared_ptr<Mesh> quad(float width = 1, float height = 1);
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 16, int rings = 10, bool flat = true);
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1, int segments = 16, bool flat = true);
/// Cone with its base at y = -height / 2 and its tip at +height / 2.
std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1, int segments = 16, bool flat = true);
/// Ring lying in the xz plane: `radius` to the centre of the tube, `tubeRadius` of the tube.
std::shared_ptr<Mesh> torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 24, int sides = 8,
                            bool flat = true);
/// Capsule of total `height` (at least 2 * radius).
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 8,
                              bool flat = true);

} // namespace bb::primitives
