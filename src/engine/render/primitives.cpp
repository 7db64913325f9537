/*
 * Builds meshes by two routes. Round shapes describe a profile and hand it to lathe(), which
 * sweeps it about y, joins neighbouring columns and works out normals from the triangles. The
 * flat-sided shapes write corners and normals themselves, through addFace() or the polygon fan in
 * chamferedBox(). Corner order decides which side is the front, so profiles must run down the
 * outside and the u and v of a face can't be swapped freely.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"

namespace bb::primitives {

// Triangles that collapse at the poles and between repeated profile points are left out.
std::shared_ptr<Mesh> lathe(const std::vector<ProfilePoint>& profile, int segments, bool flat) {
    auto mesh = Mesh::create();
    segments = std::max(segments, 3);
    int rows = int(profile.size());
    // One column more than segments: the last repeats the first's position so that u can end at 1
    // instead of running back to 0.
    for (int i = 0; i <= segments; ++i) {
        float phi = 2 * kPi * float(i) / float(segments);
        for (int k = 0; k < rows; ++k) {
            const ProfilePoint& p = profile[size_t(k)];
            mesh->positions.push_back({p.radius * std::cos(phi), p.y, p.radius * std::sin(phi)});
            mesh->uvs.push_back({float(i) / float(segments), 1.0f - float(k) / float(rows - 1)});
        }
    }
    auto at = [rows](int i, int k) { return uint32_t(i * rows + k); };
    auto addIfArea = [&](uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh->positions;
        // The cross product's length is twice the area, so triangles below about 5e-7 square units
        // are dropped.
        if (cross(p[b] - p[a], p[c] - p[a]).sqrMagnitude() > 1e-12f) mesh->addTriangle(a, b, c);
    };
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k + 1 < rows; ++k) {
            // At phi = 0 the next column lies toward +z and the next row lower, and cross(+z, -y)
            // is +x, which points outward.
            addIfArea(at(i, k), at(i + 1, k), at(i, k + 1));
            addIfArea(at(i + 1, k), at(i + 1, k + 1), at(i, k + 1));
        }
    if (flat) mesh->makeFlat();
    else mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

namespace {

// Four corners c -+ u -+ v of a face whose outward normal is cross(u, v).
void addFace(Mesh& m, Vec3 c, Vec3 u, Vec3 v) {
    auto base = uint32_t(m.positions.size());
    Vec3 n = cross(u, v).normalized();
    const Vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        m.positions.push_back(corners[k]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[k]);
    }
    m.addTriangle(base, base + 1, base + 2);
    m.addTriangle(base, base + 2, base + 3);
}

// Angles are measured from the horizontal, so 90 is the top pole. The clamp matters there: a
// rounded cosine can come out slightly negative and would put the point across the axis.
std::vector<ProfilePoint> arc(float cy, float radius, float fromDeg, float toDeg, int steps) {
    std::vector<ProfilePoint> out;
    for (int k = 0; k <= steps; ++k) {
        float a = lerp(fromDeg, toDeg, float(k) / float(steps)) * kDeg2Rad;
        out.push_back({std::max(0.0f, radius * std::cos(a)), cy + radius * std::sin(a)});
    }
    return out;
}

} // namespace

std::shared_ptr<Mesh> box(Vec3 size) {
    auto m = Mesh::create();
    Vec3 h = size * 0.5f;
    Vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    // Swapping u and v flips the normal: cross(x, y) is +z and cross(y, x) is -z.
    addFace(*m, z, x, y);   // +z
    addFace(*m, -z, y, x);  // -z
    addFace(*m, x, y, z);   // +x
    addFace(*m, -x, z, y);  // -x
    addFace(*m, y, z, x);   // +y
    addFace(*m, -y, x, z);  // -y
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> chamferedBox(Vec3 size, float bevel) {
    auto m = Mesh::create();
    Vec3 h = size * 0.5f;
    // Size 1 with bevel 0.1 gives h = 0.5 and in = 0.4; a bevel beyond half the size stops at 0
    // instead of crossing over.
    Vec3 in = {std::max(h.x - bevel, 0.0f), std::max(h.y - bevel, 0.0f), std::max(h.z - bevel, 0.0f)};
    // Convex and centred: a polygon faces out when its normal points away from the origin.
    auto polygon = [&m](std::vector<Vec3> corners) {
        Vec3 centre{};
        for (const Vec3& c : corners) centre = centre + c;
        centre = centre * (1.0f / float(corners.size()));
        Vec3 n = cross(corners[1] - corners[0], corners[2] - corners[0]).normalized();
        // Callers may list corners in either direction around the polygon; the reversal keeps
        // winding and normal in agreement for all sign combinations below.
        if (dot(n, centre) < 0) {
            std::reverse(corners.begin(), corners.end());
            n = -n;
        }
        auto base = uint32_t(m->positions.size());
        for (const Vec3& c : corners) {
            m->positions.push_back(c);
            m->normals.push_back(n);
            m->uvs.push_back({});
        }
        // A fan from the first corner: four corners give two triangles, three give one.
        for (uint32_t k = 1; k + 1 < corners.size(); ++k) m->addTriangle(base, base + k, base + k + 1);
    };
    auto point = [](int axis, float along, int a1, float v1, int a2, float v2) {
        float p[3];
        p[axis] = along;
        p[a1] = v1;
        p[a2] = v2;
        return Vec3{p[0], p[1], p[2]};
    };
    const float hs[3] = {h.x, h.y, h.z}, ins[3] = {in.x, in.y, in.z};
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            int b = (a + 1) % 3, c = (a + 2) % 3;
            polygon({point(a, s * hs[a], b, -ins[b], c, -ins[c]), point(a, s * hs[a], b, ins[b], c, -ins[c]),
                     point(a, s * hs[a], b, ins[b], c, ins[c]), point(a, s * hs[a], b, -ins[b], c, ins[c])});
        }
    // Has to stand between the faces and the cuts, because addTriangle() appends to the last
    // sub-mesh.
    m->beginSubMesh();
    // One cut per edge: between the face across axis a and the face across axis b, along axis c.
    for (int c = 0; c < 3; ++c) {
        // Three axes times four sign pairs make the twelve edges; each cut joins the borders of
        // two neighbouring faces.
        int a = (c + 1) % 3, b = (c + 2) % 3;
        for (float sa : {-1.0f, 1.0f})
            for (float sb : {-1.0f, 1.0f})
                polygon({point(c, -ins[c], a, sa * hs[a], b, sb * ins[b]), point(c, ins[c], a, sa * hs[a], b, sb * ins[b]),
                         point(c, ins[c], a, sa * ins[a], b, sb * hs[b]), point(c, -ins[c], a, sa * ins[a], b, sb * hs[b])});
    }
    // Eight corner triangles close the gaps left where three cuts meet.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                polygon({{sx * h.x, sy * in.y, sz * in.z}, {sx * in.x, sy * h.y, sz * in.z}, {sx * in.x, sy * in.y, sz * h.z}});
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> quad(float width, float height) {
    auto m = Mesh::create();
    // With u along y and v along x the normal is -z. That also turns addFace()'s texture
    // coordinates, hence the rewrite below.
    addFace(*m, {}, {0, height * 0.5f, 0}, {width * 0.5f, 0, 0});
    // Seen from the front, u runs right and v up.
    for (size_t i = 0; i < m->positions.size(); ++i)
        m->uvs[i] = {m->positions[i].x / width + 0.5f, m->positions[i].y / height + 0.5f};
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings, bool flat) {
    // Fewer than two rings would leave just the two poles and no surface.
    return lathe(arc(0, radius, 90, -90, std::max(rings, 2)), segments, flat);
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, bool flat) {
    float h = height * 0.5f;
    // Rim points appear twice so that cap and side share no vertices; smooth normals then keep a
    // hard edge at the rim. The empty strip between the twins is dropped by lathe().
    return lathe({{0, h}, {radius, h}, {radius, h}, {radius, -h}, {radius, -h}, {0, -h}}, segments, flat);
}

std::shared_ptr<Mesh> cone(float radius, float height, int segments, bool flat) {
    float h = height * 0.5f;
    return lathe({{0, h}, {radius, -h}, {radius, -h}, {0, -h}}, segments, flat);
}

std::shared_ptr<Mesh> torus(float radius, float tubeRadius, int segments, int sides, bool flat) {
    std::vector<ProfilePoint> profile;
    sides = std::max(sides, 3);
    // From the top of the tube, around its outside and back over its inside.
    for (int k = 0; k <= sides; ++k) {
        // With 8 sides the angle runs 90, 45, 0 and on to -270, so the last point repeats the
        // first and v can end at 0.
        float a = kPi * 0.5f - 2 * kPi * float(k) / float(sides);
        profile.push_back({radius + tubeRadius * std::cos(a), tubeRadius * std::sin(a)});
    }
    return lathe(profile, segments, flat);
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int rings, bool flat) {
    // Radius 0.5 and height 2 give 0.5, half the straight wall. Heights below the diameter give 0,
    // and the result is a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    int cap = std::max(rings / 2, 1);
    auto profile = arc(half, radius, 90, 0, cap);
    auto lower = arc(-half, radius, 0, -90, cap);
    // The wall needs no points of its own: it is the strip between the last row of the upper cap
    // and the first of the lower.
    profile.insert(profile.end(), lower.begin(), lower.end());
    return lathe(profile, segments, flat);
}

} // namespace bb::primitives
