/*
 * Takes the ball from the goal to the next scene in a series of animator states: an arc onto the
 * platform, a wait by the chest, and a chain of tweens into the home tower. The states reach the
 * ball and the BallStage through the animator and move on by setting its parameters or calling the
 * stage's hooks. The tower roll leaves frame updates behind: each tween's completion starts the
 * next step, so openDoors, climbStairs, closeDoors and changeLevel run in that order. The flags
 * landed_ and done_ are cleared on entry and keep a per-frame update from finishing its state
 * twice.
 */
#include "game/ball/level_end_states.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_states.h"
#include "game/records/game_data.h"
#include "game/objects/chest.h"
#include "game/objects/home_tower_model.h"
#include "game/objects/object_keys.h"
#include "game/services/quorbit.h"

namespace bb {

namespace {

using tween::RotateMode;

// The chest's close-up (the camera's "chest") and the waits by the chest, seconds.
constexpr float kChestWait = 0.5f, kDecorChestWait = 2;
// The camera's and the body's moves of the roll (positions and turns as the doors need them).
constexpr float kShortRoll = 13.5f, kTallRoll = 46;

// Null when the ball has no sphere, so callers test the result before moving the body.
Transform* bodyOf(BallScript& ball) { return ball.sphere ? &ball.sphere->transform() : nullptr; }

void setCameraMachine(BallStage& stage, bool on) {
    if (Animator* cam = stage.camera ? stage.camera->getComponent<Animator>() : nullptr) cam->setEnabled(on);
}

} // namespace

// ---------------------------------------------------------------- the arc onto the platform

void WinBehaviour::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    ball.SetPoleVisible(false);
    if (startVel < level_end::kSlowestArc) startVel = level_end::kSlowArcSpeed;
    // The height n * v - g/2 * n * n is back at its start when n = 2v/g. With gravity 50, a launch
    // at 6 is raised to 30, so T = 60 / 50 = 1.2 and zVel = 6.5 / 1.2, about 5.4 units per second.
    T = 2 * startVel / gravity;
    zVel = level_end::kPlatformDepth / T;
    if (stage.winArc) stage.winArc();
    startZ = ball.transform().position().z;
    landed_ = false;
    // The builders place the chest hidden; it shows as the ball arcs onto its platform.
    if (GameObject* chest = stage.level.theChest.get()) chest->setActive(true);
    stage.chestArcBegun();
}

// Places the ball directly from the elapsed time, so no error builds up between frames. The
// state's normalizedTime serves as the flight's seconds. Height is measured from the goal, depth
// from where the ball entered, and x slides from the goal to the chest in proportion to n / T.
void WinBehaviour::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    BallStage& stage = stageOf(g);
    // land reads the goal without a test of its own, so this check has to stay ahead of it.
    if (!stage.level.goal || landed_) return;
    const float n = state.normalizedTime;
    Vec3 goal = stage.level.goal->transform().position();
    float chestX = stage.level.theChest ? stage.level.theChest->transform().position().x : goal.x;
    float x = goal.x + (chestX - goal.x) * std::clamp(n / T, 0.0f, 1.0f);
    // The forward distance ends the arc, not the height. Both run out together, since n * zVel
    // reaches the platform depth just as n reaches T.
    if (n * zVel < level_end::kPlatformDepth) {
        float half = gravity / 2;
        ballOf(g).transform().setPosition({x, goal.y + n * startVel - half * n * n, startZ + n * zVel});
        return;
    }
    land(g, x);
}

void WinBehaviour::land(Animator& g, float x) {
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    landed_ = true;
    ball.transform().setPosition({x, stage.level.goal->transform().position().y + 0.6f, startZ + level_end::kPlatformDepth});
    // The spin is cleared and the body made kinematic, so that physics forces no longer move a
    // ball that has come to rest here.
    if (ball.rBody) {
        ball.rBody->setAngularVelocity(Vec3{});
        ball.rBody->setIsKinematic(true);
    }
    if (Transform* body = bodyOf(ball)) body->setLocalRotation(Quat::identity());
    g.setTrigger(ball_param::landed);
    // Level 10 still rolls on by itself; from level 11 the prompt is called instead, and this
    // state sets no rollForward.
    if (GameData::data.level <= level_end::kLastLevelWithoutPrompt) g.setTrigger(ball_param::rollForward);
    else if (stage.homeTowerPrompt) stage.homeTowerPrompt();
}

// ---------------------------------------------------------------- by the chest

void CanHit::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallStage& stage = stageOf(g);
    // Only the even levels' branch of the update reads this delay; on odd levels the tap alone
    // decides.
    delay = stage.level.chestLevel() ? kDecorChestWait : kChestWait;
    startTime = float(g.engine().time().time);
    done_ = false;
}

void CanHit::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    BallStage& stage = stageOf(g);
    if (done_) return;
    // Level 7 waits for a tap however long it takes, while level 8 calls levelDone once the delay
    // has passed. done_ is set first in either case, so the trigger or the call happens once per
    // entry.
    if (GameData::data.level % 2 == 1) {
        if (!g.engine().input().pointerDown()) return;
        done_ = true;
        g.setTrigger(ball_param::hit);
        if (Animator* chest = stage.level.theChest ? stage.level.theChest->getComponent<Animator>() : nullptr)
            chest->setBool(chest_param::open, true);
        stage.pulse(HapticImpact::Heavy);
    } else if (state.normalizedTime > delay) {
        done_ = true;
        if (stage.levelDone) stage.levelDone();
    }
}

// Polls the chest each frame. A chest that is absent, inactive or has no ChestOpen behaviour
// counts as finished, so the ball is not left waiting for coins that cannot come.
void ChestEmptying::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    BallStage& stage = stageOf(g);
    Animator* chest = stage.level.theChest ? stage.level.theChest->getComponent<Animator>() : nullptr;
    ChestOpen* open = chest && chest->gameObject().activeInHierarchy() ? chest->getBehaviour<ChestOpen>() : nullptr;
    if (!open || open->finished) g.setBool(ball_param::chestEmptied, true);
}

// ---------------------------------------------------------------- into the home tower

void rollForwardBehavior::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    animator = &g;
    Transform* body = bodyOf(ball);
    // A body found here also means that ball.sphere is set, which the getComponent call below
    // relies on.
    if (!body) return;
    sphereTransform = body;
    Vec3 p = ball.transform().position();
    // The ball's scripts and the camera's animator are switched off before the tweens start,
    // leaving the tweens to drive these transforms.
    if (auto* keeper = ball.sphere->getComponent<BallBehaviour>()) keeper->setEnabled(false);
    ball.setEnabled(false);
    setCameraMachine(stage, false);
    // Kept in a member because openDoors needs the same choice after this call has returned.
    shortTower_ = g.getBool(ball_param::shortTower);
    Transform* camera = stage.camera ? &stage.camera->transform() : nullptr;
    if (shortTower_) {
        movement = tween::move(*body, p + Vec3{0, 0, kShortRoll}, 1);
        // Beyond360 keeps the full turns: 1000 degrees is two turns and 280 more, not the short
        // way to 280.
        tween::rotate(*body, {1000, 0, 0}, 3, RotateMode::Beyond360).setEase(Ease::Linear);
        if (camera) moveCameraShort(*camera);
    } else {
        if (camera) moveCameraTall(*camera);
        // The later moves are relative and build on this one: a tall tower takes the body 46 + 24
        // + 15 = 85 units forward, a short one 13.5 + 13.5 + 15 = 42.
        movement = tween::move(*body, p + Vec3{0, 0, kTallRoll}, 2);
        tween::rotate(*body, {1800, 0, 0}, 3, RotateMode::Beyond360).setEase(Ease::Linear);
    }
    Ref<Animator> self = &g;
    // The callback tests its Ref to the animator before touching this state, because it runs long
    // after OnStateEnter has returned.
    movement.setEase(Ease::Linear).setLoops(1).onComplete([this, self] {
        if (self) openDoors();
    });
    // The level's coins are added and then zeroed, so entering again adds nothing: 120 and 30
    // become 150 and 0. Saving comes last so that it follows both changes.
    GameData::data.coins += GameData::data.levelCoins;
    GameData::data.levelCoins = 0;
    if (stage.save) stage.save();
}

void rollForwardBehavior::moveCameraShort(Transform& camera) {
    Vec3 c = camera.position();
    cameraMovement = tween::move(camera, {0, c.y - 3, 6}, 2.5f).setEase(Ease::Linear);
    tween::rotate(camera, {-2.25f, 0, 0}, 2.5f).setEase(Ease::Linear);
}

// Moves the camera in two legs. The second reads the camera's position when the first completes,
// so its climb starts from the lowered height: a camera at y 10 goes to 9, then 12.
void rollForwardBehavior::moveCameraTall(Transform& camera) {
    Vec3 c = camera.position();
    Ref<Transform> cam = &camera;
    cameraMovement = tween::move(camera, {0, c.y - 1, 6}, 1).setEase(Ease::Linear).onComplete([cam] {
        if (!cam) return;
        Vec3 at = cam->position();
        tween::move(*cam, {0, at.y + 3, 38}, 4.5f).setEase(Ease::OutSine);
        tween::rotate(*cam, {-20, 0, 0}, 4.5f).setEase(Ease::OutSine);
    });
    tween::rotate(camera, {2.5f, 0, 0}, 1).setEase(Ease::Linear);
}

namespace {

// Either door may be null, and callers test each one separately.
struct Doors {
    Transform *left = nullptr, *right = nullptr;
};

Doors doorsOf(BallStage& stage) {
    TowerPivotContainer* c = stage.level.homeTower ? stage.level.homeTower->getComponentInChildren<TowerPivotContainer>() : nullptr;
    if (!c) return {};
    return {c->doorL ? &c->doorL->transform() : nullptr, c->doorR ? &c->doorR->transform() : nullptr};
}

// Each door turns about its hinge to `yaw` and slides by `slide` (its own parent's frame).
Tween swing(Transform& door, float yaw, Vec3 slide) {
    // The slide is relative while the turn's yaw is absolute, so closing needs the negated slide
    // but simply a yaw of 0.
    tween::localMove(door, slide, 1.5f).setRelative();
    Vec3 e = door.localEulerAngles();
    // The turn lasts as long as the slide, so a caller waiting on the returned tween waits for
    // both.
    return tween::localRotate(door, {e.x, 0, yaw}, 1.5f, RotateMode::Beyond360);
}

} // namespace

void rollForwardBehavior::openDoors() {
    Transform* body = sphereTransform.get();
    if (!body) return;
    Ref<Animator> self = animator;
    float forward = shortTower_ ? kThroughShortDoors : kThroughTallDoors;
    // The body sets off as the doors begin to swing; its 1 s move, not their 1.5 s swing, starts
    // the climb.
    tween::move(*body, {0, 0, forward}, 1).setRelative().onComplete([this, self] {
        if (self) climbStairs();
    });
    Doors d = doorsOf(stageOf(*animator));
    if (d.left) swing(*d.left, -120, {-0.8f, 0, 0.48f});
    if (d.right) swing(*d.right, 120, {1.6f, 0, 1.17f});
}

void rollForwardBehavior::climbStairs() {
    Transform* body = sphereTransform.get();
    if (!body) return;
    Ref<Animator> self = animator;
    // Clears the turn left by the roll, so the climb's 500 degrees start from upright.
    body->setRotation(Quat::identity());
    tween::move(*body, {0, 2, 15}, 1.5f).setRelative().onComplete([this, self] {
        if (self) closeDoors();
    });
    tween::rotate(*body, {500, 0, 0}, 1, RotateMode::Beyond360);
}

// Runs 1 + 1.5 = 2.5 s after the doors began to open. Their 1.5 s swings are over by then, so the
// negated slides bring them back to where they stood.
void rollForwardBehavior::closeDoors() {
    Ref<Animator> self = animator;
    Doors d = doorsOf(stageOf(*animator));
    if (d.left) swing(*d.left, 0, {0.8f, 0, -0.48f});
    // The right door's tween carries the chain onward; with no such door there is nothing to wait
    // for and the level changes at once.
    if (!d.right) {
        changeLevel();
        return;
    }
    swing(*d.right, 0, {-1.6f, 0, -1.17f}).onComplete([this, self] {
        if (self) changeLevel();
    });
}

void rollForwardBehavior::changeLevel() {
    BallStage& stage = stageOf(*animator);
    // The callbacks capture the engine rather than this state, since they may run well after this
    // call. The order is fade, interstitial, then the scene load.
    Engine* engine = &animator->engine();
    auto load = [engine] { engine->scenes().loadScene("LV10"); };
    auto afterFade = [load] { Quorbit::ShowInterstitial(load); };
    if (stage.fadeToBlack) stage.fadeToBlack(afterFade);
    else afterFade();
}

} // namespace bb
