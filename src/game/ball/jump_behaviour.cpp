/*
 * Runs the ball's flight from the moment it leaves the stick until its graph moves to another
 * state. Entry fixes the launch speed and sets off sound, spin and flame. Each update then moves
 * the ball, lets checkpoints, glass and the home floor correct it, and applies the goal rules to
 * the corrected position. The speed is a member that must be set before the state is entered,
 * while the indices of the next block and next glass live in the stage.
 */
#include "game/ball/jump_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/flight_rules.h"
#include "game/ball/level_end_states.h"
#include "game/levels/level_context.h"
#include "game/objects/confetti_cone.h"
#include "game/objects/object_keys.h"
#include "game/records/game_data.h"
#include "game/rules/tags.h"
#include "game/services/quorbit.h"

namespace bb {

// One hook shared by all instances; left empty, it is skipped.
std::function<void(BallScript&)> JumpBehaviour::OnJump;

void JumpBehaviour::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    if (OnJump) OnJump(ball);
    if (stage.levelStarted) stage.levelStarted();
    ball.OnJumpStarted();
    // The boost comes before spin and volume so that both include it: a launch at 15 becomes 35,
    // giving a spin of 70 for jump types below 3 and a volume of about 0.87.
    if (stage.perfectJump()) {
        speed.y += kPerfectBoost;
        ball.playFire(true);
    }
    ball.AddTorque(jumpSpin(stage.jumpType, speed.y, stage.randomInt(0, 2) == 0));
    stage.pulse(HapticImpact::Medium);
    Quorbit::HideCrossPromo();
    if (speed.y > 0.05f && stage.hasPoked) {
        stage.play(BallSound::Boing, boingVolume(speed.y));
        if (stage.perfectJump()) stage.play(BallSound::Woosh);
    }
    won = false;
    failed_ = false;
}

void JumpBehaviour::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    // Once a poke is set the flight stops at once, with no further move or goal check while the
    // graph changes state.
    if (g.getBool(ball_param::poke)) return;
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    Transform& t = ball.transform();
    const float dt = g.engine().time().deltaTime;

    // The hint waits until the ball has nearly stopped rising, and shows only if the ray ahead
    // finds something other than metal.
    if (stage.tutorialState && stage.tutorialState() == 2 && speed.y < 0.1f && stage.showTapHint) {
        std::optional<StickHit> ahead = stage.castRay(t.position(), Vec3::forward(), kLandingReach, layerMask);
        if (ahead && ahead->tag != tags::metal) stage.showTapHint();
    }
    crumbleBelow(stage, t.position().y);
    // failed_ makes fail() run at most once per jump. A level without blocks, or a stage without a
    // camera, does not fail this way.
    if (!stage.level.blocks.empty() && stage.camera && !failed_ &&
        t.position().y < stage.camera->transform().position().y - kFallOutDistance) {
        failed_ = true;
        stage.fail();
    }
    Vec3 p = t.position();
    integrateFlight(p, speed, dt);
    t.setPosition(p);
    GameData::data.curLevelScore = std::max(GameData::data.curLevelScore, int(p.y));

    // Order matters: the floors may change position and speed, and the goal check, the flame and
    // the vel parameter below must see the corrected values.
    floors(g, ball);
    goalRules(g, ball);

    if (speed.y < 20) ball.playFire(false);
    g.setFloat(ball_param::vel, speed.y);
    if (ball.bouncing) {
        // Read again rather than reusing p, since the floors may have moved the ball.
        Vec3 q = t.position();
        q.x = centredX(q.x, dt);
        t.setPosition(q);
    }
    ball.OnFlight();
}

void JumpBehaviour::crumbleBelow(BallStage& stage, float ballY) {
    // Handles at most one block per frame, in list order, and the index only moves forward. A
    // block at height 10 goes once the ball is above 17.
    if (stage.nextBlock >= int(stage.level.blocks.size())) return;
    Ref<GameObject>& block = stage.level.blocks[size_t(stage.nextBlock)];
    if (block && !(ballY > block->transform().position().y + kCollapseDistance)) return;
    if (block) stage.crumbleBlock(*block);
    ++stage.nextBlock; // a block destroyed meanwhile is simply skipped
}

void JumpBehaviour::floors(Animator& g, BallScript& ball) {
    BallStage& stage = stageOf(g);
    Transform& t = ball.transform();
    Vec3 p = t.position();
    if (stage.level.curCheckpoint) {
        Transform& cp = stage.level.curCheckpoint->transform();
        bool levelG = stage.level.levelGCohort();
        if (belowCheckpoint(p.y, cp.position().y, levelG) && (!levelG || p.x < 3)) {
            // The whole velocity is reversed and halved, so a ball falling at 12 rises at 6.
            // Lifting it to the rest height keeps it from being caught again at once, and the
            // return skips glass and home floor for this frame.
            speed = speed * -0.5f;
            t.setPosition({p.x, checkpointRestY(cp.position().y, levelG), p.z});
            if (levelG) ball.AttractTarget(cp, 0.1f);
            return;
        }
        // A checkpoint that is not catching the ball leaves the glass above it breakable.
    }
    // The home floor is consulted only in frames where no glass broke.
    if (!shatterAbove(stage, t)) stage.homeFloor(t, speed);
}

bool JumpBehaviour::shatterAbove(BallStage& stage, Transform& t) {
    while (stage.nextDestructable < int(stage.level.destructables.size()) && !stage.level.destructables[size_t(stage.nextDestructable)])
        ++stage.nextDestructable; // broken some other way meanwhile
    if (stage.nextDestructable >= int(stage.level.destructables.size())) return false;
    GameObject& d = *stage.level.destructables[size_t(stage.nextDestructable)];
    Vec3 p = t.position();
    float dy = d.transform().position().y;
    if (!reachesDestructable(p.y, dy, stage.level.cohortName() == "LevelG1EdgyTower")) return false;
    // After a perfect jump the ball keeps its speed and goes straight through. Otherwise 20 upward
    // becomes 16 downward, and the ball is set 1.1 below the block's centre: half a block, 0.5,
    // plus the ball's radius, 0.6.
    if (!stage.perfectJump()) {
        speed = speed * -0.8f;
        t.setPosition({p.x, dy - 1.1f, p.z});
    }
    stage.shatter(d);
    stage.play(BallSound::Glass);
    stage.pulse(HapticImpact::Medium);
    ++stage.nextDestructable;
    return true;
}

namespace {

void setPortalTrigger(const LevelContext& level, const char* trigger) {
    if (GameObject* portal = level.exitPortal())
        if (auto* a = portal->getComponent<Animator>()) a->setTrigger(trigger);
}

void celebrateGoal(const LevelContext& level) {
    for (const Ref<GameObject>& cone : {level.confettiCone1, level.confettiCone2})
        if (cone) playConfetti(*cone);
    setPortalTrigger(level, exit_portal_param::appear);
}

} // namespace

void JumpBehaviour::goalRules(Animator& g, BallScript& ball) {
    BallStage& stage = stageOf(g);
    if (!stage.level.goal) return;
    float goalY = stage.level.goal->transform().position().y;
    float y = ball.transform().position().y;
    // With a goal at 50, dropping is set from 50 downward and the level completes at 47. The lower
    // branch sets dropping too, as one long frame can carry the ball past the whole band.
    if (won) {
        if (y <= goalY - 3) {
            g.setTrigger(ball_param::dropping);
            g.setTrigger(ball_param::ballDead);
            setPortalTrigger(stage.level, exit_portal_param::vanish);
            ball.HideBody();
            stage.complete();
            stage.play(BallSound::Portal);
        } else if (y <= goalY) {
            g.setTrigger(ball_param::dropping);
            if (stage.finalPokeHint) stage.finalPokeHint(false);
        }
    }
    if (y < goalY) return;
    // won lets the celebration and passGoal run once per jump; chest levels leave it false and so
    // never reach the drop rules above.
    if (!won && !stage.level.chestLevel()) {
        won = true;
        celebrateGoal(stage.level);
        stage.lastPoke = stage.level.cohortName() != "InfiniteLastPoke";
        stage.passGoal();
        // The infinite bonus drives its own final poke, and its hint stays hidden.
        if (stage.lastPoke && stage.finalPokeHint) stage.finalPokeHint(true);
    }
    // Overwrites the height recorded earlier this frame, so flying above the goal earns nothing
    // extra: a goal at 50.3 scores 51.
    GameData::data.curLevelScore = int(goalY + 0.8f);
    if (stage.level.chestLevel()) {
        g.setTrigger(ball_param::win);
        g.setBool(ball_param::dead, true);
        // Hands over the current upward speed, so the winning arc can start from the speed the
        // flight ended with.
        if (auto* arc = g.getBehaviour<WinBehaviour>()) arc->startVel = speed.y;
    }
}

void JumpBehaviour::OnStateExit(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    ball.OnJumpEnded();
    ball.playFire(false);
}

} // namespace bb
