/*
 * Calls the building's obstacle generators one at a time and compares what they place, by template
 * name, with heights, scales and links worked out by hand. Fixture tests share the world that the
 * fixture builds for them, while the table tests create a new one per case so that earlier pieces
 * do not count. Most checks read the objects straight after the call, without running a frame. The
 * last test breaks crates in a finished stack and follows the links between the neighbours.
 */
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"
#include "game/objects/tree_log.h"
#include "level_fixture.h"

using namespace bb;
using bb::test::LevelWorld;

namespace {

// The fixture is itself a level world, so its helpers such as building(), placed() and ys() can be
// called without a prefix.
struct Obstacles : ::testing::Test, LevelWorld {
    Obstacles() : LevelWorld(0) {}
};

// The heights from one end up to but not including the other: range(50, 150, 1) ends at 149 and
// has 100 entries.
std::vector<float> range(float from, float to, float step) {
    std::vector<float> out;
    for (float y = from; y < to; y += step) out.push_back(y);
    return out;
}

} // namespace

TEST_F(Obstacles, DropTowerOnFiveUnitCrates) {
    building().generateDropTower(9.5f, 49.5f, 150, 0);
    // One crate per five units from 9.5 up to 49.5 makes eight, the last at 44.5.
    EXPECT_EQ(ys("crateTemplate"), range(9.5f, 45, 5));
    auto towers = placed("dropTowerTemplate");
    ASSERT_EQ(towers.size(), 1u);
    // The tower starts half a unit above the end of the crates: 49.5 + 0.5 = 50.
    EXPECT_EQ(towers[0]->transform().position(), (Vec3{0, 50, 6}));
    EXPECT_EQ(ys("block"), range(50, 150, 1));
    EXPECT_EQ(towers[0]->transform().childCount(), 100);
    // Half a unit above the last piece, which sits at 149.
    EXPECT_FLOAT_EQ(building().maxY, 149.5f);
    EXPECT_EQ(building().finalTowerSegment.get(), towers[0]);
    EXPECT_EQ(gb().blocks.size(), 100u) << "crates join no list";
}

TEST(Building, DropTowerCrateCounts) {
    struct Case {
        float start, end, towerEnd;
        int towerType;
        size_t crates, pieces;
        const char* pieceSource;
    };
    // Crates fill the span from start to end in fives, and pieces run from end + 0.5 up to
    // towerEnd. The first row has 10 / 5 = 2 crates and pieces at 60 to 69; in the last row the
    // tower starts at 15 and ends at 15, so it has none.
    const Case cases[] = {
        {49.5f, 59.5f, 70, 0, 2, 10, "block"},
        {49.5f, 54.5f, 60, 1, 1, 5, "metal"},
        {19.5f, 24.5f, 30, 2, 1, 5, "deathMetal"},
        {9.5f, 14.5f, 15, 0, 1, 0, "block"},
    };
    for (const Case& c : cases) {
        LevelWorld f(0);
        f.building().generateDropTower(c.start, c.end, c.towerEnd, c.towerType);
        EXPECT_EQ(f.placed("crateTemplate").size(), c.crates) << c.start << ".." << c.end;
        EXPECT_EQ(f.placed(c.pieceSource).size(), c.pieces) << c.start << ".." << c.end;
        ASSERT_EQ(f.placed("dropTowerTemplate").size(), 1u);
        EXPECT_EQ(f.building().finalTowerSegment.get(), f.placed("dropTowerTemplate")[0])
            << "a tower without pieces still becomes the final segment";
        // Checks the piece count first, since the list may be empty and has no first element then.
        // Type 0 pieces are left out of the scale check.
        if (c.towerType != 0 && c.pieces > 0) {
            EXPECT_EQ(f.placed(c.pieceSource)[0]->transform().localScale(), (Vec3{2.5f, 2.5f, 2.5f}));
        }
    }
}

TEST_F(Obstacles, CrateStackIsAChainEndingAtTheTower) {
    building().generateDropTower(9.5f, 24.5f, 30, 0);
    auto crates = placed("crateTemplate");
    ASSERT_EQ(crates.size(), 3u);
    GameObject* tower = placed("dropTowerTemplate")[0];
    auto crate = [&](int i) { return crates[size_t(i)]->getComponent<CrateBehaviour>(); };
    auto body = [](GameObject* go) { return go->getComponent<Rigidbody>(); };
    // Links run both ways: each crate knows the body resting on it and the crate under it. The top
    // crate points at the tower, the bottom one has nothing below.
    EXPECT_EQ(crate(0)->aboveBody.get(), body(crates[1]));
    EXPECT_EQ(crate(1)->aboveBody.get(), body(crates[2]));
    EXPECT_EQ(crate(2)->aboveBody.get(), body(tower));
    EXPECT_FALSE(crate(0)->belowCrate);
    EXPECT_EQ(crate(1)->belowCrate.get(), crate(0));
    EXPECT_EQ(crate(2)->belowCrate.get(), crate(1));
    for (GameObject* c : crates) {
        float yaw = c->transform().eulerAngles().y;
        // The added half degree lets a yaw just under a quarter turn pass as well: 89.9 becomes
        // 90.4 and leaves 0.4, while 45 leaves 45.5 and fails.
        float rem = std::fmod(yaw + 0.5f, 90.0f);
        EXPECT_LT(rem, 1.0f) << "crates turn by quarter turns";
    }
}

TEST_F(Obstacles, VaryingDropTowerGrowingCrates) {
    building().generateVaryingDropTower(9.5f, 49.5f, 60, 1, 0);
    // Each step is one unit longer than the one before: 1, 2, 3 and so on up to 8, as the crates
    // grow.
    EXPECT_EQ(ys("crateTemplate"), (std::vector<float>{9.5f, 10.5f, 12.5f, 15.5f, 19.5f, 24.5f, 30.5f, 37.5f, 45.5f}));
    auto crates = placed("crateTemplate");
    EXPECT_FLOAT_EQ(crates[0]->transform().localScale().x, 0.2f);
    // The ninth crate is nine times the size of the first: 9 * 0.2 = 1.8.
    EXPECT_FLOAT_EQ(crates[8]->transform().localScale().x, 1.8f);
    EXPECT_FLOAT_EQ(crates[0]->transform().position().z, 4) << "a small crate moves toward the ball";
    ASSERT_EQ(placed("dropTowerTemplate").size(), 1u);
    // The tower follows the last crate, not the requested end: 45.5 + 5 = 50.5, where even crates
    // would have put it at 49.5 + 0.5 = 50.
    EXPECT_FLOAT_EQ(placed("dropTowerTemplate")[0]->transform().position().y, 50.5f);
    EXPECT_EQ(ys("block"), range(50.5f, 60, 1));
}

TEST_F(Obstacles, VaryingDropTowerShrinkingCrates) {
    building().generateVaryingDropTower(0, 40, 40, 2, 2);
    // The steps shrink by one each time, from 10 through 9 and 8 to 7.
    EXPECT_EQ(ys("crateTemplate"), (std::vector<float>{0, 10, 19, 27, 34}));
    // Again placed from the last crate: 34 + 3.5 = 37.5, although the end asked for was 40.
    EXPECT_FLOAT_EQ(placed("dropTowerTemplate")[0]->transform().position().y, 37.5f);
}

TEST(Building, MovingRingPhases) {
    struct Case {
        bool alternating;
        std::vector<float> extra;
    };
    // Alternating rings add half a turn to every second ring, so neighbours move in opposite
    // phase.
    const Case cases[] = {{false, {0, 0, 0, 0}}, {true, {0, kPi, 0, kPi}}};
    for (const Case& c : cases) {
        LevelWorld f(0);
        f.building().generateMovingRings(20, 30, c.alternating, false, 3);
        auto rings = f.placed("ringTemplate");
        ASSERT_EQ(rings.size(), 4u);
        for (size_t i = 0; i < rings.size(); ++i) {
            auto* r = rings[i]->getComponent<RingBehaviour>();
            float y = rings[i]->transform().position().y;
            EXPECT_TRUE(r->moving);
            // The phase comes from the ring's height, so a ring at y 24 would get -2 before the
            // extra. Changing the divisor changes how the wave runs up the column.
            EXPECT_FLOAT_EQ(r->offset, y / -12 + c.extra[i]) << "ring " << i;
            EXPECT_FLOAT_EQ(rings[i]->transform().position().z, 0);
        }
    }
    LevelWorld f(0);
    f.building().generateMovingRings(0, 300, false, true, 3);
    for (GameObject* g : f.placed("ringTemplate")) {
        float o = g->getComponent<RingBehaviour>()->offset;
        // With the fourth argument set the offset is not compared with the height, only held to
        // one full turn.
        EXPECT_TRUE(o >= 0 && o <= 2 * kPi);
    }
}

TEST_F(Obstacles, RotatingRingsTwistUpward) {
    building().generateRotatingRings(30, 0, 3, 4, 11, 40);
    auto rings = placed("ringRotateTemplate");
    ASSERT_EQ(rings.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* r = rings[size_t(i)]->getComponent<RingRotateBehaviour>();
        // Each ring starts 11 degrees behind the one below it: 0, -11, -22.
        EXPECT_FLOAT_EQ(r->offset, -11.0f * float(i));
        EXPECT_FLOAT_EQ(r->rotateSpeed, 40);
        EXPECT_EQ(rings[size_t(i)]->transform().position(), (Vec3{0, 30 + 4.0f * float(i), 6}));
        // Euler angles are read back as 0 to 360, so -22 comes back as 338; the fmod turns the
        // first ring's 360 into 0.
        EXPECT_NEAR(rings[size_t(i)]->transform().eulerAngles().y, std::fmod(360 - 11.0f * float(i), 360.0f), 1e-3);
    }
}

TEST_F(Obstacles, WheelsTakeSpeedAndSize) {
    building().generateWheel({-5.5f, 65, 5.4f}, 30, 2);
    building().generateOvalWheel({0, 30, 5.4f}, 100, 1.5f);
    building().generateTrickyWheel({0, 85, 5.4f}, 1.5f, 2);
    GameObject* w = placed("wheelTemplate")[0];
    EXPECT_FLOAT_EQ(w->getComponent<RotateBehaviour>()->speed, 30);
    EXPECT_EQ(w->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(w->tag(), "wheel");
    // The oval wheel is scaled in x and y only and keeps its depth of 1, unlike the plain wheel
    // above.
    EXPECT_EQ(placed("ovalWheelTemplate")[0]->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_TRUE(placed("trickyWheelTemplate")[0]->getComponent<RotateBehaviour>()->tricky);
}

TEST(Building, TreeLogHeights) {
    struct Case {
        int startY, endY, height;
        std::vector<float> ys, heights;
    };
    // The span is cut into logs of the given height, and the last takes what is left. A log's
    // position is its start plus (height - 1) / 2: for 0 to 10 by 4 the logs start at 0, 4 and 8,
    // so they sit at 1.5, 5.5 and 8.5 with heights 4, 4 and 2.
    const Case cases[] = {
        {0, 10, 4, {1.5f, 5.5f, 8.5f}, {4, 4, 2}},
        {0, 8, 4, {1.5f, 5.5f}, {4, 4}},
        {5, 0, 3, {5}, {1}},     // no end: one unit
        {0, 3, 0, {0, 1, 2}, {1, 1, 1}}, // heights below 1 count as 1
        {0, 2, 9, {0.5f}, {2}},  // a log never exceeds the span
    };
    for (const Case& c : cases) {
        // The cohort is needed here, as generateTreeLog() places nothing without it.
        LevelWorld f(0, "RotateTreeLog");
        f.building().generateTreeLog(c.startY, c.endY, 2, c.height, 90, 45, 10, TreeLogCollisionType::Block, false, false);
        EXPECT_EQ(f.ys("rotTreeTrapTemplate"), c.ys) << c.startY << ".." << c.endY << " h " << c.height;
        std::vector<float> heights;
        for (GameObject* g : f.placed("rotTreeTrapTemplate")) heights.push_back(g->getComponent<TreeLog>()->height);
        EXPECT_EQ(heights, c.heights);
        // Unlike the crates of a drop tower, every log joins the controller's block list.
        EXPECT_EQ(f.gb().blocks.size(), c.ys.size());
    }
    LevelWorld other(0);
    other.building().generateTreeLog(0, 10, 2, 4, 90, 45, 10, TreeLogCollisionType::Block, false, false);
    EXPECT_TRUE(other.placed("rotTreeTrapTemplate").empty()) << "only the RotateTreeLog cohort gets logs";
}

TEST(Building, TreeLogBranches) {
    LevelWorld f(0);
    // Calls createTreeLog() directly, which works without the cohort that generateTreeLog() asks
    // for.
    TreeLog* log = f.building().createTreeLog(20, 4, 3, 10, 120, 5, TreeLogCollisionType::Kill, false, true);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->gameObject().tag(), "Untagged") << "a log that is not broken by a poke is untagged";
    // The height of 4 goes into the y scale alone, so the log grows longer but not thicker.
    EXPECT_EQ(log->gameObject().transform().localScale(), (Vec3{1, 4, 1}));
    std::vector<TreeBranch*> branches = log->gameObject().getComponentsInChildren<TreeBranch>();
    ASSERT_EQ(branches.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject& branch = branches[size_t(i)]->gameObject();
        EXPECT_EQ(branch.transform().parent(), &log->transform());
        EXPECT_EQ(branch.tag(), "death") << "killing branches keep their tag";
        EXPECT_EQ(branch.getComponent<TreeBranch>()->collisionType, TreeLogCollisionType::Kill);
        EXPECT_TRUE(branch.getComponent<BreakableTreeLog>()->destroyWhenBallPass);
        // The branches fan out from 10 degrees in steps of 120, giving 10, 130 and 250.
        EXPECT_NEAR(branch.transform().localEulerAngles().y, 10 + 120.0f * float(i), 1e-3);
    }
    EXPECT_EQ(log->gameObject().getComponent<BreakableTreeLog>()->branches.size(), 3u);
    // The opposite choice of both flags and of the collision type: now the log carries the tag and
    // its branch loses the deadly one.
    TreeLog* safe = f.building().createTreeLog(30, 2, 1, 0, 0, 5, TreeLogCollisionType::Block, true, false);
    EXPECT_EQ(safe->gameObject().tag(), "treeBranch");
    EXPECT_EQ(safe->gameObject().getComponentsInChildren<TreeBranch>()[0]->gameObject().tag(), "Untagged");
}

TEST(Building, KeyLockAndGateOfLayout45) {
    LevelWorld f(45);
    f.building().generateLevel(45);
    auto locks = f.placed("lockTemplate");
    ASSERT_EQ(locks.size(), 1u);
    // The lock holds direct references to its gate and key, so the test compares them with the
    // placed objects and not just their number.
    auto* lock = locks[0]->getComponent<puzzle::Lock>();
    EXPECT_EQ(&lock->gate->gameObject(), f.placed("gateTemplate")[0]);
    EXPECT_EQ(&lock->key->gameObject(), f.placed("keyTemplate")[0]);
    EXPECT_EQ(f.placed("keyTemplate")[0]->transform().position(), (Vec3{0, 20, -0.59f}));
    EXPECT_EQ(f.placed("gateTemplate")[0]->transform().position(), (Vec3{0, 35, 1}));
    EXPECT_EQ(locks[0]->transform().position(), (Vec3{0, 28, 3.3f}));
}

TEST(CrateStack, BreakingACrateSplicesItOut) {
    struct Case {
        int broken;
        const char* what;
    };
    // Each position in the stack has its own links to mend: the middle crate has two neighbours,
    // the top one carries the tower and the bottom one has nothing below.
    for (Case c : {Case{1, "middle"}, Case{2, "top"}, Case{0, "bottom"}}) {
        LevelWorld f(0);
        f.building().generateDropTower(9.5f, 24.5f, 30, 0);
        auto crates = f.placed("crateTemplate");
        GameObject* tower = f.placed("dropTowerTemplate")[0];
        auto crate = [&](int i) { return crates[size_t(i)]->getComponent<CrateBehaviour>(); };
        // No frame runs after this, so the swap to the pieces and the new links must be done when
        // the call returns.
        crate(c.broken)->destruct();
        EXPECT_FALSE(crate(c.broken)->crateWhole->activeSelf()) << c.what;
        EXPECT_TRUE(crate(c.broken)->cratePieces->activeSelf()) << c.what;
        if (c.broken == 1) {
            // Both directions are checked, because mending only one would leave a neighbour
            // pointing at the broken crate.
            EXPECT_EQ(crate(0)->aboveBody.get(), crates[2]->getComponent<Rigidbody>());
            EXPECT_EQ(crate(2)->belowCrate.get(), crate(0));
        } else if (c.broken == 2) {
            EXPECT_EQ(crate(1)->aboveBody.get(), tower->getComponent<Rigidbody>())
                << "the tower now rests on the middle crate";
        } else {
            EXPECT_FALSE(crate(1)->belowCrate) << "the middle crate becomes the bottom";
        }
    }
}
