// What the ball's stick meets on the placed templates: the tags at the distances the level
// frame promises, and crate stacks that stand until a crate breaks.
#include "../levels/level_fixture.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/objects/crate_behaviour.h"

using namespace bb;
using bb::test::LevelWorld;

namespace {

constexpr int32_t kLandingMask = -257;

struct Stick : ::testing::Test, LevelWorld {
    Stick() : LevelWorld(0) {}
    PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }
    // The stick's reach from a ball at z = 1.
    std::optional<RaycastHit> poke(float x, float y, float reach = 3) {
        return physics().raycast({x, y, 1}, {0, 0, 1}, reach, kLandingMask);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(engine.time().fixedDeltaTime);
    }
};

} // namespace

TEST_F(Stick, StrikesWhatTheLevelFrameSays) {
    building().generateBase(-4, 10);
    building().generateMetal(20, 4);
    building().generateTarget(30);
    building().generateWheel({0, 45, 5.4f}, 30, 2);
    building().generateOvalWheel({0, 60, 5.4f}, 30, 1.5f);
    building().generateMovingBase(70, 72);
    struct Case {
        float y;
        const char* tag;
        float depth; // z of the face struck
    };
    const Case cases[] = {{5, "good", 3.5f}, {20, "metal", 3}, {30, "perfect", 3.4f}, {30.3f, "great", 3.4f},
                          {30.55f, "good", 3.4f}, {45, "wheel", 3.8f}, {60, "wheel", 3.8f}, {70, "good", 3.5f}};
    for (const Case& c : cases) {
        auto hit = poke(0, c.y);
        ASSERT_TRUE(hit) << "nothing within reach at y " << c.y;
        EXPECT_EQ(hit->tag, c.tag) << "y " << c.y;
        EXPECT_NEAR(hit->point.z, c.depth, 0.05f) << "y " << c.y;
    }
    // The landing resolution parents the ball to a struck block's grandparent: the block.
    auto mover = poke(0, 70);
    ASSERT_TRUE(mover);
    Transform* grand = mover->transform->parent()->parent();
    ASSERT_TRUE(grand);
    EXPECT_EQ(grand->parent(), &placed("movingBlock")[0]->transform()) << "the block rides the mover";
    EXPECT_FALSE(poke(0, 15)) << "nothing between the blocks";
}

TEST_F(Stick, CoinsAreOutOfThePokesWay) {
    building().generateLevel(3);
    for (GameObject* coin : placed("coinTemplate")) {
        Vec3 p = coin->transform().position();
        EXPECT_FALSE(physics().raycast({p.x, p.y, -3}, {0, 0, 1}, 3, kLandingMask).has_value());
        EXPECT_TRUE(physics().raycast({p.x, p.y, -3}, {0, 0, 1}, 3).has_value()) << "but they are there";
    }
}

TEST_F(Stick, DropTowerStandsUntilItsTopCrateBreaks) {
    building().generateBase(-4, 10);
    building().generateDropTower(9.5f, 24.5f, 40, 0);
    GameObject* tower = placed("dropTowerTemplate")[0];
    step(60);
    EXPECT_NEAR(tower->transform().position().y, 25, 0.01f) << "the stack stands still";
    EXPECT_TRUE(tower->getComponent<Rigidbody>()->isSleeping());
    auto* top = placed("crateTemplate").back()->getComponent<CrateBehaviour>();
    top->destruct();
    EXPECT_FALSE(tower->getComponent<Rigidbody>()->isSleeping()) << "breaking the top crate wakes the tower";
    top->cratePieces->setActive(false); // as if its pieces had flown off
    step(120);
    // The bottom crate starts half a unit inside the base, so a woken stack settles by that much.
    EXPECT_NEAR(tower->transform().position().y, 20, 0.6f) << "the tower drops onto the next crate";
    auto hit = poke(0, 30);
    ASSERT_TRUE(hit) << "the tower's pieces are struck like blocks";
    EXPECT_EQ(hit->tag, "good");
}

TEST(LevelPhysics, DropTowerLayoutsStandStill) {
    for (int level : {5, 16, 28, 32, 35}) {
        LevelWorld w(level);
        w.building().SetupLevel();
        std::vector<float> before;
        for (GameObject* t : w.placed("dropTowerTemplate")) before.push_back(t->transform().position().y);
        for (int f = 0; f < 120; ++f) w.engine.frame(w.engine.time().fixedDeltaTime);
        auto towers = w.placed("dropTowerTemplate");
        ASSERT_EQ(towers.size(), before.size());
        for (size_t i = 0; i < towers.size(); ++i)
            EXPECT_NEAR(towers[i]->transform().position().y, before[i], 0.01f) << "level " << level << " tower " << i;
    }
}
