// Run-time rules of the placed level objects that need no ball: block variants, branches above
// the goal, crates bursting and stacks settling, debris, and the motions' formulas.
#include <cmath>

#include "../levels/level_fixture.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "game/levels/level_random.h"
#include "game/objects/bar_behaviour.h"
#include "game/objects/block_behaviour.h"
#include "game/objects/checkpoint_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/move_block.h"
#include "game/objects/object_animations.h"
#include "game/objects/object_hooks.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"
#include "game/objects/wheel_pie.h"

using namespace bb;
using bb::test::LevelWorld;

namespace {

// Steps at 60 frames a second, the rate by which the frame counts below turn into seconds: 120
// frames are two seconds.
void step(LevelWorld& w, int frames = 1) {
    for (int i = 0; i < frames; ++i) w.engine.frame(1.0f / 60);
}

// Places a single template without building a level around it. The field must name an existing
// template, because the lookup result is dereferenced at once.
GameObject& place(LevelWorld& w, const char* field, Vec3 at) {
    return *w.scene().instantiate(*w.engine.resources().findTemplate(level_templates::path(field)), at, Quat::identity());
}

} // namespace

// The block uses one random value in each cohort, even though it spends it differently. A
// different number of draws would shift the values that later users of the level generator
// receive.
TEST(BlockVariant, PicksOnePieceSetOrAQuarterTurnAndAlwaysDrawsOnce) {
    struct Case {
        std::optional<std::string> cohort;
        bool turns;
    };
    std::optional<int> nextDraw;
    for (const Case& c : {Case{std::nullopt, false}, Case{"NewLevels", false}, Case{"LevelG1", true}}) {
        LevelWorld w(0, c.cohort);
        w.level().cohort = c.cohort;
        auto& block = *place(w, "block0", {0, 5, 6}).getComponent<BlockBehaviour>();
        // Seeded after placing and before the first frame, since the block makes its draw in that
        // frame. The value drawn next then tells how many were used.
        levelRandom().setSeed(77);
        step(w);
        int after = levelRandom().range(0, 1000);
        if (nextDraw) {
            EXPECT_EQ(after, *nextDraw) << "one value used whatever the cohort";
        }
        nextDraw = after;
        if (c.turns) {
            EXPECT_TRUE(block.pieces.empty());
            float yaw = block.parts->eulerAngles().y;
            // The small shift keeps rounding from wrapping the remainder: a yaw of 179.995 gives
            // 0.005 instead of 89.995.
            EXPECT_NEAR(std::fmod(yaw + 0.01f, 90.0f), 0.01f, 0.02f) << "a quarter turn, not " << yaw;
        } else {
            bool one = block.pieces == block.pieces1 || block.pieces == block.pieces2 || block.pieces == block.pieces3;
            EXPECT_TRUE(one);
            EXPECT_FALSE(block.pieces.empty());
        }
    }
}

TEST(BlockVariant, CrumblingShowsThePiecesFallingThroughTheStructure) {
    LevelWorld w(0);
    GameObject& go = place(w, "block0", {0, 5, 6});
    // The block chooses its piece set in the first frame, so crumbling has to wait for it.
    step(w);
    auto& block = *go.getComponent<BlockBehaviour>();
    block.crumble();
    EXPECT_FALSE(block.cube->activeSelf());
    for (const Ref<GameObject>& piece : block.pieces) {
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_FALSE(piece->getComponent<Rigidbody>()->isKinematic());
        EXPECT_EQ(piece->layer(), kDebrisLayer);
    }
    PhysicsWorld& physics = w.scene().system<PhysicsWorld>();
    EXPECT_FALSE(physics.layersCollide(kDebrisLayer, 0)) << "debris never knocks the ball or a tower about";
    EXPECT_FALSE(physics.layersCollide(kDebrisLayer, level_templates::kIgnorePokeLayer)) << "nor takes coins";
    // The lifetime is in seconds, so it is turned into frames, with two more to let the removal
    // take effect. The references then test as empty.
    step(w, int(kDebrisLifetime * 60) + 2);
    for (const Ref<GameObject>& piece : block.pieces) EXPECT_FALSE(piece) << "gone once out of the picture";
}

// The limit is inclusive: with the goal at 10, a branch at 9.9 stays and one at exactly 10 is
// hidden.
TEST(Branch, HidesItselfAtOrAboveTheGoal) {
    LevelWorld w(0);
    w.level().goal->transform().setPosition({0, 10, 0});
    GameObject& below = place(w, "branch0", {3, 9.9f, 6});
    GameObject& at = place(w, "branch0", {3, 10, 6});
    GameObject& above = place(w, "branch1", {-3, 30, 6});
    step(w);
    EXPECT_TRUE(below.activeSelf());
    EXPECT_FALSE(at.activeSelf());
    EXPECT_FALSE(above.activeSelf());
}

TEST(CrateStack, BreakingTheMiddleCrateDropsTheTopOneOntoTheBottomOne) {
    LevelWorld w(0);
    w.building().generateBase(-4, 10);
    w.building().generateDropTower(9.5f, 24.5f, 30, 0);
    auto crates = w.placed("crateTemplate");
    ASSERT_EQ(crates.size(), 3u);
    step(w, 10);
    auto& middle = *crates[1]->getComponent<CrateBehaviour>();
    // Gathered before the crate breaks, because breaking it detaches the pieces and a later search
    // under cratePieces would not find them.
    std::vector<Rigidbody*> pieces = middle.cratePieces->getComponentsInChildren<Rigidbody>(true);
    middle.destruct();
    step(w);
    for (Rigidbody* piece : pieces) {
        EXPECT_EQ(piece->transform().parent(), nullptr) << "the pieces fly free in the world";
        EXPECT_GT(piece->velocity().magnitude(), 1) << "burst outward";
    }
    step(w, 120);
    // One crate of height 5 is gone, so the top crate moves into the middle one's place and the
    // tower comes down from 25 to 20. The wide tolerance allows for the stack settling, as it
    // starts half a unit inside the base.
    EXPECT_NEAR(crates[2]->transform().position().y, 14.5f, 0.6f) << "the top crate rests on the bottom one";
    EXPECT_NEAR(w.placed("dropTowerTemplate")[0]->transform().position().y, 20, 0.6f) << "and the tower on it";
}

TEST(CrateStack, CratesComeDownTheirColumnAndStayInTheStickReach) {
    // Layout 35's lower stack: crates 1 to 9 units tall under a death-metal tower. Broken from the
    // bottom one by one, each crate above falls onto the base; landing on one another used to
    // shove them back and turn them, out of reach of a ball in front of the column.
    LevelWorld w(0);
    w.building().generateBase(-4, 10);
    w.building().generateVaryingDropTower(9.5f, 49.5f, 70, 1, 2);
    std::vector<GameObject*> crates = w.placed("crateTemplate");
    ASSERT_EQ(crates.size(), 9u);
    std::vector<Quat> turns;
    // Each crate is compared with its own starting rotation, so the check does not assume that
    // they are placed with the same turn.
    for (GameObject* crate : crates) turns.push_back(crate->transform().rotation());
    step(w, 10);
    for (size_t broken = 0; broken < crates.size(); ++broken) {
        crates[broken]->getComponent<CrateBehaviour>()->destruct();
        step(w, 180);
        for (size_t i = broken + 1; i < crates.size(); ++i) {
            const Transform& t = crates[i]->transform();
            // A crate is 5 deep at scale 1, so its front is 2.5 x scale in front of its centre.
            // Crates of different sizes have different centres but share the front at 3.5, which
            // is what the stick has to reach.
            float front = t.position().z - t.lossyScale().z * 2.5f;
            EXPECT_NEAR(front, 3.5f, 0.05f) << "crate " << i << " after " << broken + 1 << " broken";
            EXPECT_NEAR(t.position().x, 0, 0.05f);
            EXPECT_NEAR(angleBetween(t.rotation(), turns[i]), 0, 0.5f) << "upright, as placed";
        }
        // After the last crate breaks there is none left to look at, and the index would run past
        // the end.
        if (broken + 1 < crates.size())
            EXPECT_NEAR(crates[broken + 1]->transform().position().y, 10, 0.6f) << "the lowest whole crate stands on the base";
    }
}

TEST(Motion, FormulasOfTheMovers) {
    // A tricky wheel with speed 2 rocks through a whole cycle every pi seconds.
    for (float t : {0.0f, 0.4f, 1.3f}) EXPECT_NEAR(RotateBehaviour::rockAngle(t + kPi, 2), RotateBehaviour::rockAngle(t, 2), 1e-3f);
    // At speed 2 a quarter of the cycle takes pi / 4 seconds, and there the wheel is tilted by its
    // full 35 degrees.
    EXPECT_NEAR(RotateBehaviour::rockAngle(kPi / 4, 2), 35, 1e-4f);
    // The mover sweeps 4 either way of its centre; the coin 3.
    EXPECT_NEAR(MoveBlock::xAt(2, kPi / 4, 0), 6, 1e-5f);
    // For the mover an offset of pi / 4 has the same effect as pi / 4 seconds: both give 2 + 4 =
    // 6.
    EXPECT_NEAR(MoveBlock::xAt(2, 0, kPi / 4), 6, 1e-5f);
    EXPECT_NEAR(CoinBehaviour::swingX(1, kPi / 4, 0), 4, 1e-5f);
    // The coin's offset is not doubled as its time is. Minus pi / 2 already takes it to the far
    // end, 1 - 3 = -2, where the mover would need only half that offset.
    EXPECT_NEAR(CoinBehaviour::swingX(1, 0, -kPi / 2), -2, 1e-5f);
    // The lines shimmer 0 to 2 wider and jump back each second.
    EXPECT_FLOAT_EQ(shimmerWidth(25, 0.25), 25.5f);
    // Only the fraction of the second counts: 1.75 gives 50 + 2 x 0.75 = 51.5, and at exactly 2
    // the width is back at its base.
    EXPECT_FLOAT_EQ(shimmerWidth(50, 1.75), 51.5f);
    EXPECT_FLOAT_EQ(shimmerWidth(25, 2.0), 25);
}

TEST(Motion, ProgressBarFillsFromHalfAUnitUpToTheGoal) {
    struct Case {
        float ballY, goalY, fill;
    };
    // The fill is (ball - 0.5) / (goal - 0.5), held between 0 and 1: 49.75 / 99.5 = 0.5. With the
    // goal at 0.5 there is no distance to divide by, so the bar is empty below the goal and full
    // from it on.
    for (Case c : {Case{-3, 100, 0}, Case{0.5f, 100, 0}, Case{50.25f, 100, 0.5f}, Case{100, 100, 1}, Case{130, 100, 1},
                   Case{0.2f, 0.5f, 0}, Case{0.5f, 0.5f, 1}})
        EXPECT_NEAR(BarBehaviour::fillFraction(c.ballY, c.goalY), c.fill, 1e-5f) << c.ballY << " of " << c.goalY;
}

TEST(Motion, SlidingRingGapAndSpinningRingOpenings) {
    EXPECT_TRUE(RingBehaviour::insideGap(0, 0.6f, 0.6f));
    EXPECT_TRUE(RingBehaviour::insideGap(0, -0.6f, 0.6f));
    EXPECT_FALSE(RingBehaviour::insideGap(0, 0.61f, 0.6f));
    RingRotateBehaviour ring;
    // Both ends of an opening count as open, and the yaw is first brought into one turn: 660.6
    // becomes 300.6 and -64.3 becomes 295.7.
    for (float yaw : {275.7f, 300.6f, 96.0f, 119.7f, 660.6f, -64.3f}) EXPECT_TRUE(ring.opensAt(yaw)) << yaw;
    for (float yaw : {275.6f, 300.7f, 95.9f, 119.8f, 0.0f, 200.0f}) EXPECT_FALSE(ring.opensAt(yaw)) << yaw;
    EXPECT_FALSE(ring.isBallPassingThruRing(4, 4)) << "the top must be above the bottom";
    // A cleared sliding ring swells by a third, then shrinks to nothing.
    EXPECT_FLOAT_EQ(RingCleared::scaleAt(0), 1);
    EXPECT_NEAR(RingCleared::scaleAt(0.35f), 4.0f / 3, 1e-5f);
    EXPECT_FLOAT_EQ(RingCleared::scaleAt(1), 0);
}

TEST(SpinningRing, ItsGapsFaceTheBallAtTheMiddleOfEachOpening) {
    RingRotateBehaviour ring;
    std::vector<RingRotateBehaviour::Segment> pieces = ring.segments(5);
    for (const RingRotateBehaviour::YawRange& r : ring.ringOpeningRot) {
        // The middle of the yaw range is where the gap should be centred on the ball. This ties
        // the yaw table to the placed pieces: changing one without the other fails here.
        float mid = (r.from + r.to) / 2;
        // Seen from the ring's centre, the ball stands at -z; no piece may stand within 20
        // degrees of it at the middle yaw, and some piece must stand at the edges of the gap.
        Quat yaw = Quat::euler(0, mid, 0);
        // Starts at the widest angle possible, so the first piece replaces it.
        float nearest = 180;
        for (const auto& p : pieces) {
            Vec3 at = yaw * p.position;
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // no number, hence the clamp.
            float angle = std::acos(std::clamp(dot(at.normalized(), Vec3{0, 0, -1}), -1.0f, 1.0f)) * kRad2Deg;
            nearest = std::min(nearest, angle);
        }
        EXPECT_GT(nearest, 20) << mid;
        EXPECT_LT(nearest, 35) << mid;
    }
}

// A slice is cut at whole degrees: 9.5 to 12.5 becomes 9.5-10, 10-11, 11-12 and 12-12.5, four
// triangles, while 10 to 12.5 needs three.
TEST(WheelSlice, OneTriangleAWholeDegreeAndPartDegreesAtTheEnds) {
    LevelWorld w(0);
    struct Case {
        float from, to;
        size_t triangles;
        bool head, tail;
    };
    for (Case c : {Case{10, 12.5f, 3, false, true}, Case{9.5f, 12, 3, true, false}, Case{0, 45, 45, false, false},
                   Case{9.5f, 12.5f, 4, true, true}}) {
        auto& pie = w.scene().createObject("slice").addComponent<WheelPie>();
        pie.Generate(c.from, c.to, 5, Color::rgb8(200, 0, 0), 2);
        ASSERT_EQ(pie.vertices.size(), 3 * c.triangles) << c.from << " to " << c.to;
        for (size_t i = 0; i < pie.triangles.size(); ++i) EXPECT_EQ(pie.triangles[i], i) << "no vertex is shared";
        // Vertex 1 is the first point on the rim and the last vertex is the final one, so together
        // they show that the slice covers its exact range.
        Vec3 first = pie.vertices[1], last = pie.vertices.back();
        EXPECT_NEAR((first - pie.getVec(c.from)).magnitude(), 0, 1e-5f);
        EXPECT_NEAR((last - pie.getVec(c.to)).magnitude(), 0, 1e-5f);
        // With a part degree at the start, the first triangle ends at the next whole degree, as
        // 9.5 ends at 10. From a whole 10 it ends at 11, which differs from ceil(10).
        EXPECT_EQ(pie.vertices[2] == pie.getVec(std::ceil(c.from)), c.head);
    }
    // 0 degrees points to -x, 90 to +y, at the slice's size.
    WheelPie pie;
    pie.size = 2;
    EXPECT_NEAR(pie.getVec(0).x, -2, 1e-5f);
    EXPECT_NEAR(pie.getVec(90).y, 2, 1e-5f);
    // A slice narrower than one whole degree is refused.
    auto& thin = w.scene().createObject("thin").addComponent<WheelPie>();
    thin.Generate(10.2f, 10.8f, 1, Color::white(), 2);
    EXPECT_TRUE(thin.vertices.empty());
}

// Zero and negative values leave the label blank, and the red joker starts at 100. This differs
// from the bonus blocks, where 99 already counts as special.
TEST(WheelSlice, LabelShowsTheValueOrAJoker) {
    struct Case {
        int value;
        const char* text;
        bool red;
    };
    for (Case c : {Case{0, "", false}, Case{-3, "", false}, Case{7, "7", false}, Case{99, "99", false}, Case{100, "J", true},
                   Case{250, "J", true}}) {
        WheelPie::Label l = WheelPie::labelFor(c.value, 3);
        EXPECT_EQ(l.text, c.text) << c.value;
        EXPECT_EQ(l.color.g == 0, c.red) << c.value;
        // The font size is twice the size passed in, 2 x 3 = 6, whatever the value.
        EXPECT_FLOAT_EQ(l.fontSize, 6);
    }
}
