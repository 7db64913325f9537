// The level's objects meeting a real ball: rings passed or bounced off, walls, checkpoints,
// coins, keys, locks and gates, movers. The ball is launched by a drag through the input layer.
#include <gtest/gtest.h>

#include "ball_world.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "game/ball/jump_behaviour.h"
#include "game/economy/coin_text_appear.h"
#include "game/objects/checkpoint_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/level_templates.h"
#include "game/objects/move_block.h"
#include "game/objects/rings.h"
#include "game/objects/wall_behaviour.h"
#include "game/rules/level_reward.h"
#include "sounding_device.h"

using namespace bb;
using namespace bb::test;

namespace {

/// One ball on a column with the level templates to place around it; one at a time.
struct ObjectsWorld {
    BallWorld w;
    ObjectsWorld() {
        LevelReward::resetForNewRun();
        registerLevelTemplates(w.engine.resources());
        w.column(80);
        w.spawnBall();
        w.frames(5);
    }
    // The counter is a static reference into this world's scene, so it is dropped before the next
    // world is built.
    ~ObjectsWorld() { CoinTextAppear::counter.reset(); }
    // The field must name a template that registerLevelTemplates registered, as the pointers are
    // used unchecked.
    GameObject& place(const char* field, Vec3 at, Quat rotation = Quat::identity()) {
        const Template* t = w.engine.resources().findTemplate(level_templates::path(field));
        return *w.engine.scene().instantiate(*t, at, rotation);
    }
    JumpBehaviour& jump() { return *w.graph().getBehaviour<JumpBehaviour>(); }
    /// Drags and lets go, then flies until the ball is above `y` or comes back down.
    bool launchPast(float y) {
        // The wait ends either when the ball is above the height or when it starts to fall, so the
        // height is compared once more to tell the two apart. The limit of 240 frames is 4 s.
        w.dragRelease(1.5f);
        return w.until([&] { return w.ballPos().y > y || (w.flying() && jump().speed.y < 0); }, 240) &&
               w.ballPos().y > y;
    }
    /// Flies until the ball is thrown back down (or lands); returns the height it was put at.
    std::optional<float> reboundHeight() {
        // Any turn downward counts, so a ball that meets nothing gives the top of its own jump.
        // Callers must compare the height with the obstacle to know that it was hit.
        w.dragRelease(1.5f);
        float before = 0;
        bool turned = w.until(
            [&] {
                if (w.flying() && jump().speed.y < 0) return true;
                before = w.ballPos().y;
                return false;
            },
            240);
        // Empty when the ball never turned within the limit. Otherwise the last frame's fall is
        // undone: at a speed of -6 the ball has dropped 0.1, so 7.15 is reported as 7.25.
        if (!turned) return std::nullopt;
        // The flight moved it one frame on from where the obstacle put it.
        return w.ballPos().y - jump().speed.y / 60;
    }
};

struct LevelObjects : ::testing::Test, ObjectsWorld {};

} // namespace

TEST(LevelObjectsTable, SlidingRingPassesABallWithinItsGapAndThrowsBackOneThatTouchesTheRim) {
    struct Case {
        float ringX;
        bool passes;
    };
    // The ball flies at x 0, so the ring's x is how far off centre it passes. 0.6 to either side
    // still fits and 0.61 already touches, which pins the limit from both sides.
    for (Case c : {Case{0.6f, true}, Case{-0.6f, true}, Case{0.61f, false}}) {
        ObjectsWorld f;
        auto& ring = *f.place("ringTemplate", {c.ringX, 8, 0}).getComponent<RingBehaviour>();
        // The score is global and carries over from case to case, so it is compared with its value
        // before the launch.
        int score = GameData::data.score;
        if (c.passes) {
            ASSERT_TRUE(f.launchPast(9)) << c.ringX;
            EXPECT_TRUE(ring.cleared) << c.ringX;
            EXPECT_EQ(GameData::data.score, score + 10) << "scores like a good hit";
            EXPECT_EQ(f.w.points.back().position.x, c.ringX + 0.5f);
        } else {
            std::optional<float> y = f.reboundHeight();
            ASSERT_TRUE(y);
            // 8 - 0.15 - 0.6 = 7.25: the ring's centre, less half its thickness, less the ball's
            // radius.
            EXPECT_NEAR(*y, 8 - 0.15f - 0.6f, 0.02f) << "put a radius below the ring's bottom";
            EXPECT_FALSE(ring.cleared);
            EXPECT_EQ(GameData::data.score, score);
        }
    }
}

TEST(LevelObjectsTable, SpinningRingLetsTheBallThroughOnlyWhileAnOpeningFacesIt) {
    struct Case {
        float yaw;
        bool passes;
    };
    // 300.6 and 300.7 lie on either side of one opening's edge. -64.3 is the same direction as
    // 295.7, so it also checks that negative yaws wrap around.
    for (Case c : {Case{300.6f, true}, Case{96, true}, Case{-64.3f, true}, Case{300.7f, false}, Case{200, false}}) {
        ObjectsWorld f;
        GameObject& go = f.place("ringRotateTemplate", {0, 8, 6});
        auto& ring = *go.getComponent<RingRotateBehaviour>();
        ring.offset = c.yaw;
        if (c.passes) {
            ASSERT_TRUE(f.launchPast(9)) << c.yaw;
            EXPECT_TRUE(ring.cleared) << c.yaw;
            // The whole ring is hidden by its renderer alone while the object stays active, and
            // its pieces are switched on in its place.
            EXPECT_FALSE(go.getComponent<MeshRenderer>()->enabled()) << "the whole ring gives way to its pieces";
            for (const Ref<GameObject>& piece : ring.pieces) EXPECT_TRUE(piece->activeSelf());
        } else {
            std::optional<float> y = f.reboundHeight();
            ASSERT_TRUE(y) << c.yaw;
            EXPECT_NEAR(*y, 8 - 0.15f - 0.6f, 0.02f) << c.yaw;
            EXPECT_FALSE(ring.cleared);
        }
    }
}

TEST_F(LevelObjects, SpinningRingTurnsAtItsSpeed) {
    // At height 60 the ring is far above the resting ball, so nothing disturbs its turning.
    auto& ring = *place("ringRotateTemplate", {0, 60, 6}).getComponent<RingRotateBehaviour>();
    ring.offset = 10;
    ring.rotateSpeed = 40;
    w.frames(61);
    // After 61 frames the counter stands at about 50.67 degrees but the transform at 50, since
    // each frame applies the angle first and advances it afterwards.
    EXPECT_NEAR(ring.rotY, 10 + 40 * 61 / 60.0f, 0.01f);
    EXPECT_NEAR(ring.transform().eulerAngles().y, 10 + 40 * 60 / 60.0f, 0.01f) << "set before the step";
}

TEST_F(LevelObjects, WallKnocksAFlyingBallBackDownButLeavesAStillOneAlone) {
    // The wall is put half a unit above the ball's centre so that they overlap; only a ball in
    // flight may be thrown back.
    GameObject& still = place("wallTemplate", {0, w.ballPos().y + 0.5f, 6});
    still.transform().setLocalScale({5, 3, 15});
    Vec3 before = w.ballPos();
    w.frames(3);
    EXPECT_EQ(w.ballPos(), before) << "a ball resting against a wall stays";
    // The first wall has to go, or the launched ball would meet it before the one at height 8.
    w.engine.scene().destroy(still);
    GameObject& wall = place("wallTemplate", {0, 8, 6});
    wall.transform().setLocalScale({5, 3, 15});
    // One frame lets the wall work out its lower edge, 0.5 below its centre, before the launch.
    // The ball then ends a radius below that edge, at 6.9.
    w.frames(1);
    EXPECT_NEAR(wall.getComponent<WallBehaviour>()->minY, 7.5f, 1e-4f);
    std::optional<float> y = reboundHeight();
    ASSERT_TRUE(y);
    EXPECT_NEAR(*y, 7.5f - 0.6f, 0.02f);
}

TEST_F(LevelObjects, CheckpointIsTakenOnceWhenTheBallClimbsPastIt) {
    GameObject& low = place("checkpoint", {0, 4, 6});
    GameObject& high = place("checkpoint", {0, 6, 6});
    // 6.6 is the upper checkpoint's height plus the ball's radius, so both have been passed by
    // then.
    ASSERT_TRUE(launchPast(6.6f));
    w.frames(1);
    EXPECT_EQ(w.stage->level.curCheckpoint.get(), &high) << "the last one passed is the current one";
    EXPECT_TRUE(low.getComponent<Animator>()->getCurrentStateInfo(0).isName("activated"));
    // Going back below and past the lower one again changes nothing.
    w.ball->transform().setPosition({0, 2, 1});
    w.frames(2);
    // From 2 to 5 the ball crosses only the lower checkpoint. Were that one taken again, it would
    // replace the upper one as the current checkpoint.
    w.ball->transform().setPosition({0, 5, 1});
    w.frames(2);
    EXPECT_EQ(w.stage->level.curCheckpoint.get(), &high);
    EXPECT_TRUE(low.getComponent<CheckpointBehaviour>()->activated);
}

TEST_F(LevelObjects, CoinIsCollectedOnceAndTheCounterShowsTheTotal) {
    w.engine.setService<AudioDevice>(std::make_shared<test::SoundingDevice>()); // else no sound is made
    GameObject& counter = w.engine.scene().createObject("coinTxt");
    Text& text = counter.addComponent<Text>();
    // A small stand-alone graph for the counter: the trigger enters "pop", whose behaviour writes
    // the text, and the state returns to rest when its 0.3 s are over.
    auto graph = std::make_shared<AnimatorController>("coins");
    graph->addTrigger("pop");
    AnimatorLayer& l = graph->addLayer("counter");
    AnimatorState& rest = l.addState("rest");
    AnimatorState& pop = l.addState("pop", 0.3f);
    pop.addBehaviour<CoinTextAppear>();
    l.addTransition(rest, pop).whenTrigger("pop");
    l.addTransition(pop, rest).exitTime(1);
    CoinTextAppear::counter = &counter.addComponent<Animator>(graph);
    // The counter shows banked and level coins together: 999,998 + 1, and the collected coin makes
    // 1,000,000, which is written as 1,000K.
    GameData::data.coins = 999'998;
    GameData::data.levelCoins = 1;

    GameObject& coin = place("coin0", {0, 6, -0.5f});
    w.frames(1);
    EXPECT_EQ(coin.getComponent<CoinBehaviour>()->rotationSpeed, (Vec3{0, 300, 0})) << "spins about its axis";
    ASSERT_TRUE(launchPast(8));
    w.frames(2);
    EXPECT_EQ(GameData::data.levelCoins, 2) << "a coin of the first tier is worth 1";
    // Collider and renderer are switched off rather than the object destroyed, so the ball can
    // fall back through the spot without collecting again.
    EXPECT_FALSE(coin.getComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(coin.getComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(text.text, "<sprite=0>1,000K");
    auto* sound = counter.getComponent<AudioSource>(); // no controller here: the counter's own
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->isPlaying()) << "a coin sound";
    // The ball falls back through where the coin was: nothing more.
    w.until([&] { return w.stuck(); }, 300);
    EXPECT_EQ(GameData::data.levelCoins, 2);
}

TEST_F(LevelObjects, CoinsAreWorthTheirLevelsTier) {
    struct Case {
        int level;
        int worth;
    };
    // 17 and 18 sit on either side of the first step between tiers. In these cases a tier spans 18
    // levels and multiplies the worth by 25: 1, 25, 625.
    for (Case c : {Case{17, 1}, Case{18, 25}, Case{36, 625}}) {
        GameData::data.level = c.level;
        // The coin is out of the ball's reach at height 50; only the worth it takes on in its
        // first frame matters here.
        GameObject& coin = place("coin0", {0, 50, -0.5f});
        w.frames(1);
        EXPECT_EQ(coin.getComponent<CoinBehaviour>()->value, c.worth) << "level " << c.level;
    }
}

TEST_F(LevelObjects, KeyRidesWithTheBallAndOpensTheGateThroughItsLock) {
    Vec3 at = w.ballPos();
    auto& key = *place("keyTemplate", {0, 30, -0.59f}).getComponent<puzzle::Key>();
    auto& gate = *place("gateTemplate", {0, 40, 1}).getComponent<puzzle::Gate>();
    // The lock is level with the resting ball, so the stick pokes into it from the start and the
    // key is the only thing missing.
    auto& lock = *place("lockTemplate", {0, at.y, 3.3f}).getComponent<puzzle::Lock>();
    lock.key = &key;
    lock.gate = &gate;
    w.frames(3);
    EXPECT_FALSE(lock.unlocked) << "the stick is in the lock's box, but the key is not in hand";

    key.transform().setPosition({0, at.y, -0.59f}); // the ball meets the key
    ASSERT_TRUE(w.until([&] { return key.collected; }, 5));
    EXPECT_TRUE(lock.unlocked) << "still poking: the check repeats every frame";
    EXPECT_TRUE(key.used);
    // 0.3 s after the poke the doors start to swing, and take 0.5 s.
    w.frames(16);
    // 16 frames are 0.267 s, still short of the delay; the two that follow bring it to 0.3 s.
    EXPECT_TRUE(gate.locked);
    w.frames(2);
    EXPECT_FALSE(gate.locked);
    Vec3 ride = w.ball->sphere->transform().position() + puzzle::Key::kRideOffset;
    // The hover wobble is added on top of the smoothed position, so it keeps it a little off.
    EXPECT_LT((key.transform().position() - ride).magnitude(), 0.2f) << "rides above and in front";
    w.frames(30);
    // The 30 frames are the whole 0.5 s swing. 270 degrees is -90, so the two doors turn opposite
    // ways.
    EXPECT_NEAR(gate.doors[0]->transform().localEulerAngles().z, 90, 0.5f);
    EXPECT_NEAR(gate.doors[1]->transform().localEulerAngles().z, 270, 0.5f);
}

TEST_F(LevelObjects, LockedGateThrowsTheBallBackBelowIt) {
    place("gateTemplate", {0, 8, 1});
    std::optional<float> y = reboundHeight();
    ASSERT_TRUE(y);
    // The ball is put 1.1 below the gate's centre, at 6.9.
    EXPECT_NEAR(*y, 8 - 1.1f, 0.02f);
}

TEST_F(LevelObjects, MoverLinesUpABallThatStartsInItsBand) {
    GameObject& go = place("movingBlock", {0, 0, 0});
    auto& mover = *go.getComponent<MoveBlock>();
    // The band from 0 to 5 holds the ball's starting height, so the mover shifts the ball to its
    // own centre line at x 2. It also drops its phase of 0.7 to 0, so that block and ball start
    // out aligned.
    mover.startY = 0;
    mover.endY = 5;
    mover.xOffset = 2;
    mover.offset = 0.7f;
    w.frames(1);
    EXPECT_FLOAT_EQ(w.ballPos().x, 2);
    EXPECT_EQ(mover.offset, 0);
    w.frames(30);
    // Half a second gives sin(1), about 0.84, so the block has slid from 2 to about 5.37.
    EXPECT_NEAR(go.transform().position().x, 2 + 4 * std::sin(2 * 30 / 60.0f), 0.02f);
}

TEST_F(LevelObjects, AKeyNeverUsedKeepsFollowingTheBall) {
    // There is no lock in this world, so nothing can use up the key.
    auto& key = *place("keyTemplate", {0, 5, -0.59f}).getComponent<puzzle::Key>();
    ASSERT_TRUE(launchPast(12));
    EXPECT_TRUE(key.collected);
    EXPECT_FALSE(key.used);
    // At the top of the jump, where the ball is slow, it has caught up.
    ASSERT_TRUE(w.until([&] { return jump().speed.y < 0; }, 240));
    Vec3 ride = w.ball->sphere->transform().position() + puzzle::Key::kRideOffset;
    EXPECT_LT((key.transform().position() - ride).magnitude(), 0.5f) << "still riding with the ball";
    // The key lay at 5, so a height above 12 can only come from following the ball.
    EXPECT_GT(key.transform().position().y, 12) << "carried up from where it lay";
}

TEST(LevelObjectsTable, ATargetDrawsAMovingBallWithinEightUnitsTowardItsCentreLine) {
    struct Case {
        float targetY;
        bool launch;
        bool pulled;
        const char* what;
    };
    // The first target is drawn near as the ball flies past height 9. The second stays far more
    // than eight units away, and the third is only 2.9 above the ball, which does not move.
    for (Case c : {Case{9, true, true, "a flight past the target"}, Case{60, true, false, "a target far above"},
                   Case{4, false, false, "a ball at rest beside the target"}}) {
        ObjectsWorld f;
        f.w.ball->transform().setPosition({1, 1.1f, 1});
        f.w.frames(2); // the move is not the ball's own speed
        // The target finds the ball through the level, so this is set before the target is placed.
        f.w.stage->level.theBall = f.w.ball;
        f.place("target", {0, c.targetY, 3.45f});
        // The result is not checked: only the sideways position matters, and the target far above
        // must leave it exactly at 1.
        if (c.launch) f.launchPast(12);
        else f.w.frames(30);
        float x = f.w.ballPos().x;
        if (c.pulled) {
            EXPECT_LT(x, 0.9f) << c.what;
            EXPECT_GT(x, 0.05f) << c.what << ": it stops within 0.1 of the centre line";
        } else {
            EXPECT_FLOAT_EQ(x, 1) << c.what;
        }
    }
}
