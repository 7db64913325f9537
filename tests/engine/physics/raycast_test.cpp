/*
 * Checks the immediate queries of PhysicsWorld: single rays, all hits along a ray, sphere overlaps
 * and sphere sweeps. Tests place colliders at known positions and compare tags, distances and
 * normals with values worked out from the boxes' faces. Most queries run without a step after a
 * change, so they also show that a query sees the current Transform, layer and active state.
 * Destruction is the exception and is followed by a step.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace bb;
using bb::test::PhysicsFixture;

namespace {

// In two's complement -257 is ~256, so every bit is set but bit 8. A collider on layer 8 is
// therefore skipped and layer 0 still counts.
constexpr int32_t kAllButLayer8 = -257;

struct Raycast : PhysicsFixture {};

} // namespace

TEST_F(Raycast, MaskWithoutLayer8PassesThroughLayer8AndReportsTheNextTag) {
    box("screen", {0, 0, 2}, {4, 4, 0.2f}, 8, "ignored");
    box("block", {0, 0, 5}, {4, 4, 2}, 0, "perfect");

    // The block is 2 deep and centred at z = 5, so its near face lies at 4. That gives both the
    // distance and the hit point, and the normal points back towards the origin.
    auto hit = physics().raycast({0, 0, 0}, Vec3::forward(), 10, kAllButLayer8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "perfect");
    EXPECT_EQ(hit->gameObject->name(), "block");
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_TRUE(nearlyEqual(hit->point, {0, 0, 4}, 1e-3f));
    EXPECT_TRUE(nearlyEqual(hit->normal, Vec3::back(), 1e-3f));

    // With no mask argument the screen is met first, at 2 - 0.1 = 1.9, in front of the block.
    auto all = physics().raycast({0, 0, 0}, Vec3::forward(), 10);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->tag, "ignored") << "the full mask sees layer 8";
}

TEST_F(Raycast, MaxDistanceTriggersAndStartingInside) {
    GameObject& trigger = box("coin", {0, 0, 2}, {1, 1, 1}, 0, "coin");
    trigger.getComponent<BoxCollider>()->setIsTrigger(true);
    box("wall", {0, 0, 6}, {4, 4, 1}, 0, "wall");
    // The ray starts inside this one, as the stick's ray starts inside the ball.
    GameObject& ball = object("ball", {0, 0, 0}, 0, "ball");
    ball.addComponent<SphereCollider>(0.6f);
    ball.addComponent<Rigidbody>().setIsKinematic(true);

    // The coin's near face is at 1.5 and the wall's at 5.5. Triggers count by default, so the coin
    // wins until QueryTriggers::Ignore leaves the wall as the nearest hit.
    EXPECT_EQ(physics().raycast({0, 0, 0}, Vec3::forward(), 10)->tag, "coin");
    EXPECT_EQ(physics().raycast({0, 0, 0}, Vec3::forward(), 10, kAllLayers, QueryTriggers::Ignore)->tag, "wall");
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::forward(), 1.4f)) << "the coin begins at 1.5";
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::zero(), 10)) << "no direction, no ray";
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::back(), 10));
    // Off its centre too: a collider that holds the origin is never struck.
    for (Vec3 at : {Vec3{0, 0.3f, 0.2f}, Vec3{0.1f, -0.2f, -0.4f}, Vec3{0, 0, 0.55f}}) {
        // The three offsets have lengths of about 0.36, 0.46 and 0.55, all below the radius of
        // 0.6, so the origin stays inside the sphere each time. No step follows the move.
        ball.transform().setPosition(at);
        EXPECT_EQ(physics().raycast({0, 0, 0}, Vec3::forward(), 10)->tag, "coin") << at.y << " " << at.z;
    }
}

TEST_F(Raycast, AllHitsNearestFirstOnePerCollider) {
    // The far box is created before the near one, so returning hits in creation order would fail
    // the test.
    box("far", {0, 0, 9}, Vec3::one(), 0, "far");
    box("near", {0, 0, 3}, Vec3::one(), 0, "near");
    // A closed mesh is struck going in and coming out; it is reported once.
    GameObject& cube = object("mesh", {0, 0, 6}, 0, "mesh");
    // Eight corners of a cube with side 2. Placed at z = 6, its faces across the ray lie at 5 and
    // 7.
    std::vector<Vec3> v{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    // Three indices per triangle and two triangles per face. The ray runs through the centre of
    // the front and back faces, right on the diagonal their two triangles share, so a single face
    // may be struck twice as well.
    std::vector<uint32_t> i{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                            2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
    cube.addComponent<MeshCollider>(v, i);

    auto hits = physics().raycastAll({0, 0, 0}, Vec3::forward(), 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].tag, "near");
    EXPECT_EQ(hits[1].tag, "mesh");
    EXPECT_NEAR(hits[1].distance, 5.0f, 1e-3f);
    EXPECT_EQ(hits[2].tag, "far");
}

TEST_F(Raycast, FollowsTransformsLayersAndDestruction) {
    GameObject& block = box("block", {0, 0, 5}, Vec3::one(), 0, "block");
    ASSERT_TRUE(physics().raycast({0, 0, 0}, Vec3::forward(), 10));

    // At x = 3 the unit box spans 2.5 to 3.5, clear of the ray at x = 0.
    block.transform().setPosition({3, 0, 5});
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::forward(), 10)) << "moved away, no step needed";
    block.transform().setPosition({0, 0, 5});
    // Scaling z by 4 makes the box 4 deep, so its near face moves from 4.5 to 5 - 2 = 3.
    block.transform().setLocalScale({1, 1, 4});
    EXPECT_NEAR(physics().raycast({0, 0, 0}, Vec3::forward(), 10)->distance, 3.0f, 1e-3f) << "scale counts";

    block.setLayer(8);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::forward(), 10, kAllButLayer8));
    block.setLayer(0);

    block.setActive(false);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::forward(), 10));
    block.setActive(true);
    ASSERT_TRUE(physics().raycast({0, 0, 0}, Vec3::forward(), 10));

    // Destruction takes effect at the end of a frame, so a step has to pass before the ray is
    // tried again.
    scene().destroy(block);
    step();
    EXPECT_FALSE(physics().raycast({0, 0, 0}, Vec3::forward(), 10)) << "a destroyed collider is not hit";
}

TEST_F(Raycast, CompoundChildrenReportTheirOwnTagAndTheBody) {
    // The root has a body but no collider of its own. The two children supply the shapes, and hits
    // on them have to lead back to this body.
    GameObject& root = object("crate", {0, 0, 5});
    auto& rb = root.addComponent<Rigidbody>();
    rb.setIsKinematic(true);
    GameObject& left = box("left", {-2, 0, 5}, Vec3::one(), 0, "left");
    GameObject& right = box("right", {2, 0, 5}, Vec3::one(), 8, "right");
    // Parenting keeps the world position here: the rays below still find the boxes at x = -2 and x
    // = 2.
    left.transform().setParent(&root.transform());
    right.transform().setParent(&root.transform());

    auto hit = physics().raycast({2, 0, 0}, Vec3::forward(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "right");
    // The hit names two objects: tag and transform come from the child that was struck, the
    // rigidbody from its parent.
    EXPECT_EQ(hit->rigidbody.get(), &rb);
    EXPECT_EQ(hit->transform->parent(), &root.transform());
    EXPECT_FALSE(physics().raycast({2, 0, 0}, Vec3::forward(), 10, kAllButLayer8)) << "per-child layers";
    EXPECT_EQ(physics().raycast({-2, 0, 0}, Vec3::forward(), 10)->tag, "left");

    root.transform().setPosition({0, 3, 5});
    EXPECT_EQ(physics().raycast({-2, 3, 0}, Vec3::forward(), 10)->tag, "left") << "children follow the body";
    // A local offset of -4 under the root at (0, 3, 5) puts the box at (-4, 3, 5), so the ray at x
    // = -2 no longer meets it.
    left.transform().setLocalPosition({-4, 0, 0});
    EXPECT_EQ(physics().raycast({-4, 3, 0}, Vec3::forward(), 10)->tag, "left") << "and move within it";
    EXPECT_FALSE(physics().raycast({-2, 3, 0}, Vec3::forward(), 10));
}

TEST_F(Raycast, OverlapSphereAndSphereCast) {
    box("a", {0, 0, 3}, Vec3::one(), 0, "a");
    box("b", {1.4f, 0, 3}, Vec3::one(), 8, "b");
    box("c", {9, 0, 3}, Vec3::one(), 0, "c");

    // The sphere covers x from 0.2 to 1.2. Box a ends at 0.5 and box b begins at 0.9, so it
    // touches both, while c is far off.
    auto near = physics().overlapSphere({0.7f, 0, 3}, 0.5f);
    EXPECT_EQ(near.size(), 2u);
    auto masked = physics().overlapSphere({0.7f, 0, 3}, 0.5f, kAllButLayer8);
    ASSERT_EQ(masked.size(), 1u);
    EXPECT_EQ(masked[0]->tag(), "a");

    // A ray between a and b misses both; a fat sphere along it does not, and passes through
    // what it overlaps where it starts.
    box("start", {0.7f, 0.35f, 0}, {1, 0.2f, 1}, 0, "start");
    // At x = 0.7 the ray runs through the gap from 0.5 to 0.9, and at y = 0 it passes under the
    // start box, whose underside is at 0.25.
    EXPECT_FALSE(physics().raycast({0.7f, 0, 0}, Vec3::forward(), 10));
    // With radius 0.3 the sweep reaches x = 0.4 and so catches a. It also reaches y = 0.3 and
    // overlaps the start box at once, which must not be reported. The mask leaves out b, which it
    // would touch too.
    auto swept = physics().sphereCast({0.7f, 0, 0}, 0.3f, Vec3::forward(), 10, kAllButLayer8);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->tag, "a");
}
