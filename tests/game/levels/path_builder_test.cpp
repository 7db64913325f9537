/*
 * Checks the two kinds of path, the flat travel path and the upright tower path, from their
 * anchors and points to the pieces built along them. PathBuilder::pb holds one current path: a
 * Generate call replaces it and the matching Create call places pieces for it, so vertex counts
 * have to be read between the two.
 */
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "game/levels/level_random.h"
#include "level_fixture.h"

using namespace bb;
using bb::test::LevelWorld;

TEST(PathBuilder, TravelPathEndsThirtyTwoAhead) {
    LevelWorld w(50);
    PathBuilder& pb = *PathBuilder::pb;
    // The path runs 32 units along z, from 8.5 to 40.5, and comes back to its starting height.
    pb.GeneratePath({0, 50, 8.5f});
    Vec3 end = pb.path->pointAtTime(1);
    EXPECT_NEAR(end.x, 0, 1e-4);
    EXPECT_NEAR(end.y, 50, 1e-4);
    EXPECT_NEAR(end.z, 40.5f, 1e-4);
    EXPECT_EQ(pb.path->pointAtTime(0), (Vec3{0, 50, 8.5f}));
    EXPECT_EQ(pb.path->up(), (Vec3{0, 1, 0})) << "a travel path lies flat";
    float lowest = 50;
    for (Vec3 p : pb.path->points()) lowest = std::min(lowest, p.y);
    EXPECT_LT(lowest, 46) << "the path dips on the way";
    EXPECT_EQ(w.placed("thepath").size(), 1u);
}

TEST(PathBuilder, PieceCounts) {
    LevelWorld w(50);
    PathBuilder& pb = *PathBuilder::pb;
    pb.GeneratePath({0, 50, 8.5f});
    int n = pb.path->vertexCount();
    ASSERT_GT(n, 2);
    pb.CreatePath();
    // n points have n - 1 gaps between them, and each gap gets two road pieces. The tower gets one
    // piece for each gap.
    EXPECT_EQ(w.placed("roadSegment").size(), size_t(2 * (n - 1)));
    pb.GenerateTowerPath({0, 10, 3.5f}, 150, 5);
    int m = pb.path->vertexCount();
    pb.CreateTower(1.5f);
    EXPECT_EQ(w.placed("towerSegment").size(), size_t(m - 1));
    EXPECT_EQ(pb.path->up(), (Vec3{0, 0, -1})) << "a tower path stands in the face";
    const MeshCollider& mesh = *w.placed("towerSegment")[0]->getComponent<MeshCollider>();
    ASSERT_EQ(mesh.vertices().size(), 16u);
    EXPECT_EQ(mesh.indices().size(), 30u) << "top, underside and sides";
    // The tower's depth runs 2 units into the structure from the path.
    EXPECT_NEAR(mesh.vertices()[2].z - mesh.vertices()[0].z, 2, 1e-4);
    for (int k = 1; k < m; ++k)
        EXPECT_LE((pb.path->point(k) - pb.path->point(k - 1)).magnitude(), 0.65f) << "vertices stay close";
}

TEST(PathBuilder, TowerAnchors) {
    LevelWorld w(0); // the engine holds the random generator
    levelRandom().setSeed(7);
    auto anchors = PathBuilder::towerAnchors({0, 10, 3.5f}, 150, 5);
    // 150 / 5 = 30 anchors. The first lies at the start height of 10, so the last is at 10 + 29 *
    // 5 = 155, not at 160.
    ASSERT_EQ(anchors.size(), 30u);
    for (size_t n = 0; n < anchors.size(); ++n) {
        EXPECT_FLOAT_EQ(anchors[n].y, 10 + 5.0f * float(n));
        EXPECT_TRUE(anchors[n].x >= -5 && anchors[n].x <= 5);
    }
    EXPECT_FLOAT_EQ(anchors.back().y, 155);
    for (int seed = 0; seed < 200; ++seed) {
        levelRandom().setSeed(seed);
        // A large curviness puts nearly every draw on a side, so runs would grow long.
        auto a = PathBuilder::towerAnchors({0, 0, 0}, 30, 100);
        int run = 0, prev = 0;
        for (Vec3 p : a) {
            int side = p.x < -0.5f ? -1 : (p.x > 0.5f ? 1 : 0);
            // A point within half a unit of the middle belongs to no side and breaks the run, as a
            // change of side does. At most five in a row may lean the same way.
            run = side != 0 && side == prev ? run + 1 : 1;
            prev = side;
            EXPECT_LE(run, 5) << "seed " << seed;
        }
    }
    levelRandom().setSeed(3);
    // Seeded alike, the twin yields the same numbers. One extra draw inside towerAnchors would
    // shift all later values and fail the comparison.
    Random twin(3);
    auto calm = PathBuilder::towerAnchors({0, 0, 0}, 30, 0.5f);
    for (Vec3 p : calm) EXPECT_FLOAT_EQ(p.x, twin.range(-0.5f, 0.5f)) << "a calm path never draws again";
}
