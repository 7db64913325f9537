/*
 * Checks colliders through what can be seen from outside: their world bounds, ray, sphere and
 * overlap queries, and a body that comes to rest. The tests place objects with the physics
 * fixture, change a shape or its transform, and query straight away without a step in between, so
 * changes must reach the physics world before the query is answered. Expected distances follow
 * from the sizes and positions given.
 */
#include <gtest/gtest.h>

#include "log_capture.h"
#include "physics_fixture.h"

using namespace bb;
using bb::test::PhysicsFixture;

namespace {

struct Colliders : PhysicsFixture {};

} // namespace

TEST_F(Colliders, BoundsFollowPoseAndScale) {
    GameObject& parent = object("parent", {0, 10, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& go = object("box", {0, 0, 0});
    go.transform().setParent(&parent.transform(), false);
    go.transform().setLocalPosition({1, 0, 0});
    go.transform().setLocalRotation(Quat::euler(0, 90, 0));
    auto& box = go.addComponent<BoxCollider>(Vec3{1, 2, 4}, Vec3{0, 0.5f, 0});
    Bounds b = box.bounds();
    // The parent's scale of 2 doubles both offsets: x is 2 * 1 = 2, and y is 10 + 2 * 0.5 = 11.
    EXPECT_TRUE(nearlyEqual(b.center(), {2, 11, 0}, 1e-4f));
    // Half of the size (1, 2, 4) doubled by the scale is (1, 2, 4) again, and the turn about y
    // makes it (4, 2, 1).
    EXPECT_TRUE(nearlyEqual(b.extents(), {4, 2, 1}, 1e-4f)) << "a quarter turn swaps x and z";
    EXPECT_NEAR(b.min.y, 9.0f, 1e-4f);

    // Beside the ray below: at the origin it would be hit at the capsule's distance, a tie.
    auto& sphere = object("sphere", {10, 0, 0}).addComponent<SphereCollider>(0.5f);
    sphere.transform().setLocalScale({1, 3, 2});
    EXPECT_TRUE(nearlyEqual(sphere.bounds().extents(), {1.5f, 1.5f, 1.5f})) << "the largest axis scales a sphere";

    auto& capsule = object("capsule", {0, 0, 0}).addComponent<CapsuleCollider>(0.5f, 3.0f, CapsuleCollider::Axis::Z);
    // The capsule's height of 3 includes its round caps, so it reaches 1.5 along z and the ray
    // from z = -5 meets it after 3.5.
    EXPECT_TRUE(nearlyEqual(capsule.bounds().extents(), {0.5f, 0.5f, 1.5f}));
    auto hit = physics().raycast({0, 0, -5}, Vec3::forward(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "capsule");
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(Colliders, ShapeSettingsTakeEffectBeforeTheNextQuery) {
    // The new variable hides the fixture's box() method even in its own initialiser, so this-> is
    // needed.
    auto& box = *this->box("box", {0, 0, 5}).getComponent<BoxCollider>();
    EXPECT_NEAR(physics().raycast({0, 0, 0}, Vec3::forward(), 10)->distance, 4.5f, 1e-3f);
    box.setSize({1, 1, 3});
    // The near face moves with each change: 5 - 1.5 = 3.5 here, then 4 - 1.5 = 2.5 once the centre
    // shifts by -1.
    EXPECT_NEAR(physics().raycast({0, 0, 0}, Vec3::forward(), 10)->distance, 3.5f, 1e-3f);
    box.setCenter({0, 0, -1});
    EXPECT_NEAR(physics().raycast({0, 0, 0}, Vec3::forward(), 10)->distance, 2.5f, 1e-3f);
    box.setIsTrigger(true);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::forward(), 10, kAllLayers, QueryTriggers::Ignore));
}

TEST_F(Colliders, MeshWithBadIndicesKeepsItsGoodTriangles) {
    bb::test::LogCapture log;
    GameObject& go = object("mesh", {0, 0, 5});
    std::vector<Vec3> v{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    // The second triangle names vertex 7 of three and is dropped; the seventh index starts a
    // triangle that is never completed.
    go.addComponent<MeshCollider>(v, std::vector<uint32_t>{0, 1, 2, 0, 1, 7, 2});
    EXPECT_TRUE(log.contains("dropped 1 triangles"));
    EXPECT_TRUE(log.contains("not a multiple of 3"));
    EXPECT_EQ(go.getComponent<MeshCollider>()->indices().size(), 3u);
    auto hit = physics().raycast({0, 0, 0}, Vec3::forward(), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);

    go.getComponent<MeshCollider>()->setMesh({}, {});
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::forward(), 10)) << "an empty mesh strikes nothing";
}

// A mesh's box tree is built when something first may touch it. Each mesh here is new to the
// way that touches it first: a body resting on it, a sphere swept into it, an overlap.
TEST_F(Colliders, AMeshIsMetFirstByABodyASweepOrAnOverlap) {
    // Builds a closed box of 4 by 1 by 4 from 8 corners and 12 triangles. Slabs stand 20 apart, so
    // each query meets just its own.
    auto slab = [this](const std::string& name, Vec3 at) {
        std::vector<Vec3> v{{-2, -0.5f, -2}, {2, -0.5f, -2}, {2, 0.5f, -2}, {-2, 0.5f, -2},
                            {-2, -0.5f, 2},  {2, -0.5f, 2},  {2, 0.5f, 2},  {-2, 0.5f, 2}};
        std::vector<uint32_t> i{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
        object(name, at).addComponent<MeshCollider>(v, i);
    };
    slab("floor", {0, 0, 0});
    Rigidbody& body = ball("ball", {0, 2, 0}, true);
    step(120);
    // The slab's top is at 0.5 and the ball's centre rests another 0.5 above it.
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.05f) << "it rests on the slab's top";

    slab("wall", {20, 0, 0});
    auto hit = physics().sphereCast({20, 0, -10}, 0.5f, Vec3::forward(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "wall");
    // The wall's near face is at z = -2, so the sphere's centre stops at -2.5, which is 7.5 from
    // the start.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-2f);

    slab("shelf", {-20, 0, 0});
    // The sphere's lowest point is at 0.3, below the shelf's top at 0.5, so the two overlap.
    auto found = physics().overlapSphere({-20, 0.8f, 0}, 0.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "shelf");
}
