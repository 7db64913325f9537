/*
 * Checks the geometry of the ball's stick in two stages. The first tests feed hand-written point
 * chains to the smoothing and tube functions and need no engine. The fixture tests then put a
 * whole ball into a scene, bend one bone and read back the pole mesh and the face rotation. A bend
 * shows up only after a frame has run, so each change is followed by frames().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/eye_script.h"
#include "game/ball/stick_skin.h"

using namespace bb;

TEST(StickSkin, SmoothingRoundsTheCornerAndKeepsTheEnds) {
    // A chain bent 90 degrees at its middle point.
    std::vector<Vec3> chain = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 2}, {0, 2, 2}};
    std::vector<Vec3> round = smoothChain(chain, 3);
    // Smoothing moves points but adds and drops none, so input and output can be compared index by
    // index.
    ASSERT_EQ(round.size(), chain.size());
    EXPECT_EQ(round.front(), chain.front());
    EXPECT_EQ(round.back(), chain.back());
    // Index 2 is the bend itself; it has to move more than 0.2 off its old place.
    EXPECT_GT(distance(round[2], chain[2]), 0.2f) << "the corner is cut";
    EXPECT_EQ(smoothChain(chain, 0), chain);
    std::vector<Vec3> straight = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    EXPECT_EQ(smoothChain(straight, 3), straight) << "a straight stick stays as it is";
}

TEST(StickSkin, TubeFacesOutwardAtItsRadius) {
    std::vector<Vec3> line = {{0, 0, 0}, {0, 0.2f, 1}, {0, 0.8f, 1.8f}, {0, 1.6f, 2.2f}};
    Mesh mesh;
    layTube(mesh, line, 0.1f, 0.2f, 8);
    // Eight sides take nine vertices per ring, one more than the sides, so four line points give
    // 36.
    ASSERT_EQ(mesh.positions.size(), line.size() * 9);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    // The radius runs from 0.1 at the first point to 0.2 at the last, so one vertex from each end
    // ring is enough to check it.
    EXPECT_NEAR(distance(mesh.positions[0], line[0]), 0.1f, 1e-5f);
    EXPECT_NEAR(distance(mesh.positions.back(), line.back()), 0.2f, 1e-5f);
    // Drawn with back faces culled, every triangle must face away from the centre line.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]], c = mesh.positions[mesh.indices[i + 2]];
        // The cross product follows the winding order of the triangle, while the summed vertex
        // normals point out of the tube; a positive dot product means that the two agree.
        Vec3 facing = cross(b - a, c - a);
        Vec3 out = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
        EXPECT_GT(dot(facing, out), 0) << "triangle " << i / 3;
    }
}

namespace {

struct PlainBall : ::testing::Test {
    Engine engine;
    BallScript* ball = nullptr;
    PlainBall() {
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
        ball = engine.scene().instantiate(plainBallTemplate(), {0, 1.1f, 1}, Quat::identity())->getComponent<BallScript>();
        frames(20); // not shot yet: the stick draws in and rests
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    const Mesh& pole() { return ball->cylinder->getComponent<StickSkin>()->mesh(); }
};

} // namespace

TEST_F(PlainBall, PoleFollowsTheBendingJointAndRestsUntouched) {
    // The version serves as the change detector: equal means the mesh was left alone, different
    // means it was laid again.
    uint32_t resting = pole().version;
    // Copied by value, because the mesh is laid again in place after the bend and a reference
    // would show the new position.
    Vec3 tipEnd = pole().positions[0];
    frames(2);
    EXPECT_EQ(pole().version, resting) << "nothing moved, nothing laid again";
    // Bends the chain at one inner bone, so the tip before it should stay while everything after
    // it swings.
    ball->bones[3]->setLocalRotation(Quat::euler(-60, 0, 0));
    frames(1);
    EXPECT_NE(pole().version, resting);
    EXPECT_TRUE(nearlyEqual(pole().positions[0], tipEnd, 1e-4f)) << "the tip stays in the block";
    // The body end of the pole swings with the chain's last bone, where the body hangs.
    const std::vector<Vec3>& p = pole().positions;
    Vec3 bodyEnd{};
    // The pole's last ring has 11 vertices. The loop averages the first ten at a weight of 0.1
    // each, which gives the ring's centre, and leaves out the eleventh so that no direction counts
    // twice.
    for (size_t k = p.size() - 11; k < p.size() - 1; ++k) bodyEnd = bodyEnd + p[k] * 0.1f;
    // Mesh positions are local to the cylinder, so the bone's world position is brought into that
    // space before the two are compared.
    Vec3 lastBone = ball->cylinder->transform().inverseTransformPoint(ball->bones.back()->position());
    EXPECT_TRUE(nearlyEqual(bodyEnd, lastBone, 1e-3f));
    EXPECT_GT(distance(lastBone, {0, 0, 0}), 0.5f) << "the bend moved the body end";
}

TEST_F(PlainBall, FaceLeansWithTheBendAndStandsUpAgain) {
    Transform& face = ball->eyes->transform();
    ball->bones[3]->setLocalRotation(Quat::euler(-60, 0, 0));
    frames(1);
    // The face takes half the bend: 60 degrees at the joint give 30 here.
    EXPECT_NEAR(angleBetween(face.localRotation(), Quat::identity()), 30, 0.1f);
    ball->bones[3]->setLocalRotation(Quat::identity());
    frames(1);
    EXPECT_NEAR(angleBetween(face.localRotation(), Quat::identity()), 0, 0.01f);
}
