/*
 * Plays short moments of a level at 60 frames a second, driving the ball with pointer input and
 * checking what it reports through the stage. The fixture connects its recorders before a ball
 * exists, so early reports are caught too. The usual order is column, spawn, five frames to
 * settle, drag to launch, wait for a speed or state, then tap to strike. BallWorld's constructor
 * resets the global GameData, so a test changes that record only once its world is built.
 */
#include <gtest/gtest.h>

#include "ball_world.h"
#include "engine/render/particle_system.h"
#include "game/ball/eye_script.h"
#include "game/ball/hit_effects.h"
#include "game/ball/jump_behaviour.h"
#include "game/ball/level_end_states.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/exit_portal.h"
#include "game/objects/object_keys.h"
#include "game/records/game_data.h"

using namespace bb;
using namespace bb::test;

namespace {

struct BallLevel : ::testing::Test {
    BallWorld w;
    std::vector<std::string> crumbled, shattered;
    int finalPokes = 0, goalPasses = 0;
    BallLevel() {
        // The comma operator records the block's name and then yields true as the handler's
        // answer.
        w.stage->crumble = [this](GameObject& b) { return crumbled.push_back(b.name()), true; };
        w.stage->shatter.listen([this](GameObject& b) { shattered.push_back(b.name()); });
        // Counts the call and answers 5, a value the final poke test relies on when it compares
        // scores.
        w.stage->finalPoke = [this](const StickHit&) { return ++finalPokes, 5; };
        w.stage->goalPassed = [this] { ++goalPasses; };
    }
    JumpBehaviour& jump() { return *w.graph().getBehaviour<JumpBehaviour>(); }
    // A bare object at the column's depth with no collider, so the stick's ray cannot strike it;
    // tests use its height.
    GameObject& marker(float y) {
        GameObject& g = w.engine.scene().createObject("marker");
        g.transform().setPosition({0, y, 6});
        return g;
    }
};

} // namespace

TEST_F(BallLevel, FinalPokeLocksTheStickThenTheBallDropsOutThroughTheExitPortal) {
    w.column(60);
    w.stage->level.goal = &marker(20);
    GameObject& portal = marker(20);
    dressExitPortal(portal);
    w.stage->level.portal = w.stage->level.portalNew = &portal;
    Animator& gate = *portal.getComponent<Animator>();
    auto gateIs = [&](const char* state) { return gate.getCurrentStateInfo(0).isName(state); };
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1);
    // Upward speed under 3 means the ball is near the top of its flight, by which time it has
    // climbed past the goal at 20.
    ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < 3; }, 300));
    EXPECT_TRUE(w.stage->lastPoke);
    EXPECT_EQ(goalPasses, 1);
    EXPECT_TRUE(gateIs(exit_portal_state::open)) << "the goal opens the portal";
    // The plate spans z 3.1 to 3.5 and the column's face is at 3.5, so the stick's ray meets the
    // plate first.
    w.plate(w.ballPos().y, 3, "perfect");
    int scoreBefore = GameData::data.score;
    w.tap();
    ASSERT_TRUE(w.until([&] { return w.stuck(); }, 10));
    EXPECT_EQ(finalPokes, 1);
    EXPECT_EQ(GameData::data.score, scoreBefore + 10) << "no surface points on the final poke; the timing still counts";
    // Dragging is ignored while locked; after 1.7 s the ball drops.
    w.pointer(PointerEvent::Type::Down, {540, 1200});
    // These 2 frames and the 95 below make 97, about 1.6 s, which is still inside the lock. The
    // later 15 bring it to 112, about 1.87 s, which is past it.
    w.frames(2);
    w.pointer(PointerEvent::Type::Move, {540, 800});
    w.frames(95);
    EXPECT_TRUE(w.stuck());
    EXPECT_FLOAT_EQ(w.graph().getBehaviour<ExtendedBehaviour>()->targetAngle, 0);
    w.frames(15);
    EXPECT_TRUE(w.flying());
    EXPECT_TRUE(w.graph().getCurrentStateInfo(0).isName("falling"));
    ASSERT_TRUE(w.until([&] { return w.completions > 0; }, 300));
    EXPECT_LE(w.ballPos().y, 17);
    EXPECT_FALSE(w.ball->sphere->activeSelf());
    EXPECT_FALSE(w.ball->eyes->gameObject().activeSelf()) << "the face goes with the body";
    EXPECT_FALSE(w.ball->cylinder->activeSelf()) << "and so does the stick";
    // The completion is reported before layer 1 shows "ended", so the graph gets two more frames;
    // the count must still be 1 afterwards.
    w.frames(2);
    EXPECT_TRUE(w.graph().getCurrentStateInfo(1).isName("ended"));
    EXPECT_EQ(w.completions, 1);
    EXPECT_TRUE(gateIs(exit_portal_state::closing));
    // It shuts for good, though the goal was passed again after the final poke.
    w.frames(60);
    EXPECT_TRUE(gateIs(exit_portal_state::hidden));
}

TEST_F(BallLevel, ChestLevelsLeaveFlightForTheChestAtTheGoal) {
    // Written after the fixture's world has reset the record and before the ball spawns.
    GameData::data.level = 9;
    w.column(60);
    w.stage->level.goal = &marker(20);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1);
    ASSERT_TRUE(w.until([&] { return w.graph().getCurrentStateInfo(1).isName("win"); }, 120));
    EXPECT_FALSE(w.stage->lastPoke);
    EXPECT_EQ(goalPasses, 0);
    EXPECT_TRUE(w.graph().getBool("dead"));
    EXPECT_GT(w.graph().getBehaviour<WinBehaviour>()->startVel, 0) << "the arc starts from the flight's speed";
}

TEST_F(BallLevel, CheckpointCatchesAFallingBallAtHalfSpeed) {
    w.column(60);
    w.stage->level.curCheckpoint = &marker(10);
    w.spawnBall({0, 11, 1});
    w.frames(5);
    w.dragRelease(0.5f);
    w.frames(2);
    // With the colliders switched off there is nothing left to strike, so only the checkpoint can
    // stop the fall.
    for (auto& b : w.boxes) b->setActive(false);
    float lowest = 100, fallSpeed = 0;
    for (int i = 0; i < 200; ++i) {
        // The speed is sampled before the frame, so a change of sign across one frame marks the
        // bounce.
        float before = jump().speed.y;
        w.frames(1);
        lowest = std::min(lowest, w.ballPos().y);
        // The fallSpeed == 0 test keeps only the first bounce; later ones are slower and would
        // fail the -20 check.
        if (before < 0 && jump().speed.y > 0 && fallSpeed == 0) {
            fallSpeed = before;
            // Gravity of 30 acts for one more frame (0.5) before the speed is turned round. A
            // sample of -21 becomes -21.5 and leaves as 10.75.
            EXPECT_NEAR(jump().speed.y, -0.5f * (before - 30.0f / 60), 1e-3f) << "half the landing speed, back up";
        }
    }
    // The ball's centre stops 0.6 above the checkpoint at 10; the small allowance covers float
    // rounding.
    EXPECT_GE(lowest, 10.6f - 1e-3f);
    EXPECT_LT(fallSpeed, -20);
    EXPECT_EQ(w.fails, 0);
}

TEST_F(BallLevel, DestructablesBounceOrdinaryJumpsAndLetPerfectOnesThrough) {
    // An ordinary jump, a perfect one (type 3), and an ordinary one with a checkpoint set, which
    // must not change the bounce.
    for (auto [jumpType, checkpoint] : {std::pair{1, false}, std::pair{3, false}, std::pair{1, true}}) {
        // Each case needs a world of its own, since broken glass and the flight would carry over;
        // the fixture's world stays idle here.
        BallWorld w2;
        GameObject& floor = w2.engine.scene().createObject("checkpoint");
        if (checkpoint) w2.stage->level.curCheckpoint = &floor; // far below: it does not hold the ball
        std::vector<std::string> broken;
        w2.stage->shatter.listen([&](GameObject& b) { broken.push_back(b.name()); });
        w2.column(60);
        GameObject& glass = w2.engine.scene().createObject("glass");
        glass.transform().setPosition({0, 15, 1});
        w2.stage->level.destructables.emplace_back(&glass);
        w2.spawnBall();
        w2.frames(5);
        w2.stage->jumpType = jumpType;
        w2.dragRelease(1);
        float peak = 0;
        // The predicate runs before every frame, so it doubles as a sampler for the peak. It ends
        // the wait once the ball is clearly falling, after a bounce or at the natural top.
        w2.until([&] {
            peak = std::max(peak, w2.ballPos().y);
            return w2.graph().getFloat("vel") < -1;
        });
        EXPECT_EQ(broken, std::vector<std::string>{"glass"}) << jumpType;
        if (jumpType == 3) EXPECT_GT(peak, 30) << "a perfect jump goes through";
        else EXPECT_LT(peak, 14.5f) << "an ordinary jump bounces off the underside";
    }
}

TEST_F(BallLevel, BlocksFarBelowCrumbleOnePerFrame) {
    w.column(60);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1);
    ASSERT_TRUE(w.until([&] { return w.ballPos().y > 30; }, 120));
    // About 23 blocks lie more than 7 below by now; the count trails the climb by one a frame.
    int below = int(w.ballPos().y - 7);
    EXPECT_GT(w.stage->nextBlock, 5);
    // A ball at 30.5 gives 23, so at most 24 blocks may have gone. The lower bound of 5 only shows
    // that crumbling has begun.
    EXPECT_LE(w.stage->nextBlock, below + 1);
    // At one block a frame, 40 frames are more than enough to catch up with the height measured
    // above.
    w.frames(40);
    // The crumble handler must have been called once for each step of nextBlock, with no block
    // skipped or repeated.
    EXPECT_EQ(int(crumbled.size()), w.stage->nextBlock);
    EXPECT_GE(w.stage->nextBlock, below);
}

TEST_F(BallLevel, LandingsSetOffTheirBursts) {
    HitEffects fx = installHitEffects(w.engine.scene(), *w.stage);
    w.column(60);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1);
    ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < 3; }, 300));
    w.plate(w.ballPos().y, 3, "metal");
    w.tap();
    w.frames(2);
    ASSERT_TRUE(fx.metalPS->isPlaying());
    EXPECT_FALSE(fx.hitPS->isPlaying());
    EXPECT_NEAR(fx.metalPS->transform().position().z, 1.95f, 1e-3f) << "just in front of the ball, at the block";
    EXPECT_FALSE(w.engine.scene().find("hole")) << "metal takes no hole";
}

TEST_F(BallLevel, StickLeavesAHoleInTheBlockItStruck) {
    // The returned handles are not needed, but without this call nothing would listen for the hit
    // and leave a hole.
    installHitEffects(w.engine.scene(), *w.stage);
    w.column(60);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1);
    ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < 3; }, 300));
    GameObject& target = w.plate(w.ballPos().y, 3, "good");
    w.tap();
    w.frames(2);
    // The hole has to be a child of the struck block so that it moves with it.
    ASSERT_EQ(target.transform().childCount(), 1);
    Transform& hole = *target.transform().child(0);
    EXPECT_TRUE(nearlyEqual(hole.position(), w.ballPos() + Vec3{0, 0, 1.8f}, 1e-3f));
}

TEST_F(BallLevel, TheControllersLevelIsWhatTheBallPlays) {
    GameBehaviour& gb = w.engine.scene().createObject("GameBehaviour").addComponent<GameBehaviour>();
    gb.setEnabled(false); // the test is the level builder here
    gb.level().cohort = "LevelG1EdgyTower";
    gb.level().goal = &marker(40);
    gb.level().blocks.emplace_back(&marker(0));
    // The stage picks up the controller's level during a frame, not at the moment of assignment.
    w.frames(1);
    EXPECT_EQ(w.stage->level.goal.get(), gb.level().goal.get());
    EXPECT_EQ(w.stage->level.blocks.size(), 1u);
    EXPECT_TRUE(w.stage->level.levelGCohort());
    // Changed after the first hand-over, to show that the stage keeps following the controller and
    // does not take the level just once.
    gb.level().curCheckpoint = &marker(12); // reached during play
    w.frames(1);
    EXPECT_EQ(w.stage->level.curCheckpoint.get(), gb.level().curCheckpoint.get());
}

TEST(BallRide, HangingBallMovesWithWheelsAndMovingBlocks) {
    struct Case {
        const char* tag;
        bool nested; // the collider sits two levels under a moving block
        bool rides;
    };
    // A wheel carries the ball directly, a "good" piece only when nested under a mover, and metal
    // not even then.
    for (Case c : {Case{"wheel", false, true}, {"good", true, true}, {"good", false, false}, {"metal", true, false}}) {
        BallWorld w;
        w.column(60);
        w.spawnBall();
        w.frames(5);
        w.dragRelease(1);
        ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < 3; }, 300));
        GameObject& mover = w.engine.scene().createObject("mover");
        GameObject& piece = w.engine.scene().createObject("piece", &mover.transform());
        GameObject& plate = w.plate(w.ballPos().y, 3, c.tag);
        // Parented two levels down, plate under piece under mover, so moving the outermost object
        // carries the collider along.
        if (c.nested) plate.transform().setParent(&piece.transform());
        w.tap();
        w.frames(2);
        Vec3 before = w.ballPos();
        Transform& moving = c.nested ? mover.transform() : plate.transform();
        // No frame runs between this move and the check, so the ball can follow only by being
        // attached to what moved.
        moving.setPosition(moving.position() + Vec3{1, 0, 0});
        EXPECT_NEAR(w.ballPos().x - before.x, c.rides ? 1 : 0, 1e-4f) << c.tag << (c.nested ? " nested" : "");
        if (c.rides) {
            // A ball still parented after launch would be dragged about by the block in
            // mid-flight.
            w.dragRelease(1);
            ASSERT_TRUE(w.until([&] { return w.flying(); }, 60));
            EXPECT_FALSE(w.ball->transform().parent()) << "the launch lets go of what it hung on";
        }
    }
}
