// Tree logs and their branches meeting a real ball launched by a drag through the input layer:
// branches that let it through, knock it back or kill it, and logs that burst when poked.
#include <gtest/gtest.h>

#include "ball_world.h"
#include "engine/scene/resources.h"
#include "game/ball/jump_behaviour.h"
#include "game/objects/level_templates.h"
#include "game/objects/object_hooks.h"
#include "game/objects/tree_log.h"

using namespace bb;
using namespace bb::test;

namespace {

struct TreeWorld : ::testing::Test {
    BallWorld w;
    // The templates must be registered before log() looks one up by its path.
    TreeWorld() {
        registerLevelTemplates(w.engine.resources());
        connectLevelObjects(*w.stage);
    }
    /// A still log of height `h` at `y` with one branch, by default pointing at the ball's lane.
    TreeLog& log(float y, float h, TreeLogCollisionType type, bool destroyWhenPoke = false, float angle = 180) {
        const Template* t = w.engine.resources().findTemplate(level_templates::path("rotTreeTrapTemplate"));
        GameObject* go = w.engine.scene().instantiate(*t, {0, y, 6}, Quat::identity());
        go->transform().setLocalScale({1, h, 1});
        TreeLog& l = *go->getComponent<TreeLog>();
        l.Generate(1, h, 0, angle, 0, type, destroyWhenPoke, false);
        return l;
    }
    JumpBehaviour& jump() { return *w.graph().getBehaviour<JumpBehaviour>(); }
    /// A column to climb from, below `top`.
    void columnTo(int top) {
        // One box per unit of height, with centres at 0.5, 1.5 and so on, so columnTo(6) reaches
        // from 0 to 6. Each box is also listed in the stage's blocks, at the same z of 6 as the
        // logs.
        for (int y = 0; y < top; ++y) w.stage->blocks.emplace_back(&w.addBox({{0, y + 0.5f, 6}, {5, 1, 5}}));
    }
};

} // namespace

TEST_F(TreeWorld, APassingBranchLetsTheBallThrough) {
    columnTo(6);
    log(10, 2, TreeLogCollisionType::NoBlock);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1.5f);
    // The branch is at 10, so a height of 13 can only be reached by getting past it. The 240
    // frames are a limit, and until stops as soon as the condition holds.
    EXPECT_TRUE(w.until([&] { return w.ballPos().y > 13; }, 240)) << "flew on past the branch at 10";
    EXPECT_EQ(w.fails, 0);
}

TEST_F(TreeWorld, ABlockingBranchThrowsARisingBallBackAtEightyPercent) {
    columnTo(6);
    log(10, 2, TreeLogCollisionType::Block);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1.5f);
    float before = 0;
    // Samples the speed every frame until it turns negative. The frame that sees the turn returns
    // before the assignment, so before keeps the last speed ahead of the knock.
    bool turned = w.until(
        [&] {
            if (w.flying() && jump().speed.y < 0) return true;
            before = jump().speed.y;
            return false;
        },
        240);
    ASSERT_TRUE(turned);
    // A ball that simply ran out of speed would also turn round. Turning below 10.5 while still
    // rising faster than 5 the frame before rules that out.
    EXPECT_LT(w.ballPos().y, 10.5f) << "turned back at the branch, not at the top of the jump";
    EXPECT_GT(before, 5);
    // One flight step of gravity (30 / 60) lies between the knock and the reading.
    EXPECT_NEAR(jump().speed.y, -0.8f * before - 0.5f, 0.05f);
    // The state graph keeps its own copy of the vertical speed, which has to follow the knock as
    // well.
    EXPECT_NEAR(w.graph().getFloat("vel"), jump().speed.y, 0.05f);
    EXPECT_EQ(w.fails, 0);
}

TEST_F(TreeWorld, AKillingBranchEndsTheAttempt) {
    columnTo(6);
    log(10, 2, TreeLogCollisionType::Kill);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1.5f);
    EXPECT_TRUE(w.until([&] { return w.fails > 0; }, 240));
    // The column ends at 6, so a failure above 8 happened in flight and not on the blocks.
    EXPECT_GT(w.ballPos().y, 8) << "at the branch";
    EXPECT_TRUE(w.graph().getBool("dead"));
    EXPECT_FALSE(w.ball->beak && w.ball->beak->activeSelf()) << "the stick is shattered";
    // The wait above ends with the first failure, so this checks that one hit is not counted
    // twice.
    EXPECT_EQ(w.fails, 1);
}

TEST_F(TreeWorld, APokedLogBurstsWithItsBranchesAndIsGoneTwoSecondsLater) {
    columnTo(6);
    TreeLog& l = log(23, 30, TreeLogCollisionType::Block, true, 0); // a tall log; its branch points away
    auto* whole = l.gameObject().getComponent<BreakableTreeLog>();
    ASSERT_EQ(whole->branches.size(), 1u);
    // Refs turn false once their object is destroyed, which is how the end of the test sees that
    // the trunk is gone. The plain pointer whole and the reference l must not be used after that.
    Ref<BreakableTreeLog> branch = whole->branches[0];
    Ref<GameObject> trunk = &l.gameObject();
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1.5f);
    // The tap has to come while the ball is in flight beside the tall log, so that the stick has
    // something to strike.
    ASSERT_TRUE(w.until([&] { return w.ballPos().y > 10; }, 240));
    w.tap();
    w.frames(3);
    EXPECT_TRUE(whole->destructed) << "the stick struck the log";
    EXPECT_FLOAT_EQ(l.rotateSpeed, 0);
    EXPECT_FALSE(whole->normalMesh->activeSelf());
    EXPECT_TRUE(whole->breakableMesh->activeSelf()) << "the chips show";
    EXPECT_TRUE(branch->destructed) << "the log bursts with its branches";
    EXPECT_EQ(w.fails, 0);
    // With the 3 frames above this makes 133, a little over the 120 that two seconds take at 60
    // frames a second.
    w.frames(130);
    EXPECT_FALSE(trunk) << "gone 2 s later";
}

TEST_F(TreeWorld, APokedBranchBurstsAloneAndOnlyOnce) {
    TreeLog& l = log(10, 2, TreeLogCollisionType::Kill, true);
    auto* whole = l.gameObject().getComponent<BreakableTreeLog>();
    BreakableTreeLog& branch = *whole->branches[0];
    // Called directly, without a ball or any input, so only the branch's own answer to a poke is
    // tested. A log bursting takes its branches along, but not the other way round.
    branch.OnPoke();
    EXPECT_TRUE(branch.destructed);
    EXPECT_FALSE(whole->destructed) << "a poked branch bursts alone";
    branch.destruct({0, 0, 0});
    EXPECT_TRUE(branch.breakableMesh->activeSelf()) << "a second burst changes nothing";
}

TEST_F(TreeWorld, ATurningLogTurnsAtItsSpeedAndAStillOneDoesNot) {
    TreeLog& turning = log(20, 2, TreeLogCollisionType::NoBlock);
    turning.SetRotateSpeed(30);
    TreeLog& backwards = log(30, 2, TreeLogCollisionType::NoBlock);
    backwards.SetRotateSpeed(-10);
    // Sixty frames are one second, so 30 degrees a second gives 30 degrees, with room for about
    // one frame's turn of 0.5. A negative speed counts as standing still, so the second log stays
    // at 0.
    w.frames(60);
    EXPECT_NEAR(turning.transform().eulerAngles().y, 30, 0.6f);
    EXPECT_NEAR(backwards.transform().eulerAngles().y, 0, 1e-4f);
    turning.gameObject().getComponent<BreakableTreeLog>()->destruct(turning.transform().position());
    // Read right after the burst, before another frame runs. Still turning at 30 degrees a second,
    // the log would be 15 degrees further on after the next 30 frames.
    float stopped = turning.transform().eulerAngles().y;
    w.frames(30);
    EXPECT_FLOAT_EQ(turning.transform().eulerAngles().y, stopped) << "a burst log stops turning";
}
