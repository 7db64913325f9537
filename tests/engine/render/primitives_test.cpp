/*
 * Checks generated meshes by walking their triangles and comparing winding, normals, bounds and
 * texture coordinates with values worked out by hand. One table of shapes drives the main test,
 * with each shape built flat and smooth. The mesh tests then edit, copy and merge such primitives
 * to pin down when bounds, version, id and sub-mesh ranges change. No engine or renderer is
 * needed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/primitives.h"

using namespace bb;

namespace {

// One table row: the name selects the core point and labels failures, and the expected bounds are
// those of the size passed to the maker. The box maker ignores the flat flag.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>(bool flat)> make;
    Bounds expected;
};

// Front faces must point away from the shape's core: the renderer culls back faces, so a
// wrongly wound primitive would be invisible from outside.
Vec3 coreOf(const Shape& s, Vec3 centroid) {
    // The other shapes surround the origin. A torus has its hole there, so the inner faces point
    // toward the origin and need the nearest point of the 0.5 ring as their core instead.
    if (s.name != "torus") return {};
    Vec3 flat{centroid.x, 0, centroid.z};
    return flat.normalized() * 0.5f;
}

} // namespace

TEST(Primitives, FacesPointOutwardAndFitTheirSize) {
    const Shape shapes[] = {
        {"box", [](bool) { return primitives::box({2, 1, 4}); }, {{-1, -0.5f, -2}, {1, 0.5f, 2}}},
        {"sphere", [](bool f) { return primitives::sphere(0.5f, 12, 8, f); }, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
        {"cylinder", [](bool f) { return primitives::cylinder(0.5f, 2, 12, f); }, {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}},
        {"cone", [](bool f) { return primitives::cone(0.5f, 1, 12, f); }, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
        {"capsule", [](bool f) { return primitives::capsule(0.5f, 2, 12, 6, f); }, {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}},
        {"torus", [](bool f) { return primitives::torus(0.5f, 0.15f, 16, 8, f); }, {{-0.65f, -0.15f, -0.65f}, {0.65f, 0.15f, 0.65f}}},
    };
    for (const Shape& s : shapes)
        for (bool flat : {true, false}) {
            SCOPED_TRACE(s.name + (flat ? " flat" : " smooth"));
            auto m = s.make(flat);
            ASSERT_FALSE(m->indices.empty());
            ASSERT_EQ(m->normals.size(), m->positions.size());
            EXPECT_TRUE(nearlyEqual(m->bounds().min, s.expected.min, 1e-3f));
            EXPECT_TRUE(nearlyEqual(m->bounds().max, s.expected.max, 1e-3f));
            for (size_t i = 0; i < m->indices.size(); i += 3) {
                Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
                Vec3 centroid = (a + b + c) / 3;
                // The cross product is left unnormalized, because just its sign matters. A
                // triangle without area gives zero and fails the strict comparison below.
                Vec3 n = cross(b - a, c - a);
                ASSERT_GT(dot(n, centroid - coreOf(s, centroid)), 0) << "triangle " << i / 3;
                // Stored normals must agree with the winding, or a face would be visible but lit
                // from the wrong side.
                ASSERT_GT(dot(m->normals[m->indices[i]], n), 0) << "normal of triangle " << i / 3;
            }
        }
}

TEST(Primitives, QuadFacesTheCameraWithUvFromBottomLeft) {
    auto q = primitives::quad(2, 1);
    for (size_t i = 0; i < q->indices.size(); i += 3) {
        Vec3 a = q->positions[q->indices[i]], b = q->positions[q->indices[i + 1]], c = q->positions[q->indices[i + 2]];
        EXPECT_LT(cross(b - a, c - a).z, 0); // toward -z, where a default camera looks from
    }
    for (size_t i = 0; i < q->positions.size(); ++i) {
        // x runs from -1 to 1, so halving it and adding 0.5 gives 0 to 1. The height is already 1
        // and needs just the shift.
        EXPECT_FLOAT_EQ(q->uvs[i].x, q->positions[i].x / 2 + 0.5f);
        EXPECT_FLOAT_EQ(q->uvs[i].y, q->positions[i].y + 0.5f);
    }
}

TEST(Mesh, FlatShadingGivesEachTriangleItsOwnVertices) {
    auto m = primitives::sphere(1, 8, 4, false);
    size_t triangles = m->indices.size() / 3;
    EXPECT_LT(m->positions.size(), triangles * 3); // smooth: vertices are shared
    uint32_t before = m->version;
    m->makeFlat();
    EXPECT_EQ(m->positions.size(), triangles * 3);
    // The version is how a change becomes noticeable to whoever holds the mesh, so splitting the
    // vertices has to alter it.
    EXPECT_NE(m->version, before);
    for (size_t i = 0; i < m->indices.size(); i += 3)
        EXPECT_EQ(m->normals[m->indices[i]], m->normals[m->indices[i + 2]]);
}

TEST(Mesh, BoundsFollowEditsAndCopiesAreNewMeshes) {
    auto m = primitives::box();
    EXPECT_FLOAT_EQ(m->bounds().max.x, 0.5f);
    // Positions are written directly, which the mesh is told about through markChanged before
    // bounds are read again: 0.5 * 4 = 2.
    for (Vec3& p : m->positions) p *= 4;
    m->markChanged();
    EXPECT_FLOAT_EQ(m->bounds().max.x, 2);
    Mesh copy = *m;
    // A copy with the same id could be mistaken for the original, although the two can be edited
    // apart.
    EXPECT_NE(copy.id(), m->id());
    EXPECT_EQ(copy.positions.size(), m->positions.size());
}

TEST(Mesh, AppendKeepsSubMeshRangesAndColours) {
    Mesh m;
    auto a = primitives::box();
    auto b = primitives::box();
    b->colors.assign(b->positions.size(), Color(1, 0, 0));
    // The first box has no colours and the second does. The merged mesh needs one per vertex, so
    // the first box's vertices are filled with white.
    m.append(*a, {}, true);
    m.append(*b, {0, 3, 0}, true);
    ASSERT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.subMesh(0).indexCount, a->indices.size());
    EXPECT_EQ(m.subMesh(1).firstIndex, a->indices.size());
    EXPECT_EQ(m.subMesh(1).indexCount, b->indices.size());
    EXPECT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(m.colors.front(), Color::white());
    EXPECT_EQ(m.colors.back(), Color(1, 0, 0));
    // The second box is centred at y = 3 and reaches half a unit higher.
    EXPECT_FLOAT_EQ(m.bounds().max.y, 3.5f);
}
