/*
 * Runs the camera and the rings through animator graphs. In its follow state the camera takes its
 * position from `followStep`, until a stage event wired up by `connectCamera` sets a trigger that
 * leads to the dead or chest state; neither has a transition back. A ring tracks the ball sideways
 * until the ball rises above it, then moves to its won state. `CameraFX` works beside the graph
 * and sets the field of view from the stick's bend, the height and the level.
 */
#include "game/camera/camera_states.h"

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_states.h"
#include "game/camera/camera_keys.h"
#include "game/records/game_data.h"

namespace bb {

// One flag for the whole game: while it is true the follow state leaves the camera where it is.
// `CamNoFlyZoneController` raises and lowers it.
bool FollowBall::stop = false;

namespace {

/// Seconds the chest close-up and the field of view take to settle.
constexpr float kSettleTime = 0.5f;

BallStage& stage(Animator& g) { return g.scene().system<BallStage>(); }

FollowInput followInput(Animator& g, const BallScript& ball) {
    BallStage& s = stage(g);
    FollowInput in;
    in.camera = g.transform().position();
    in.ball = ball.transform().position();
    // Without a goal, `goalY` keeps the default from `FollowInput`.
    if (s.level.goal) in.goalY = s.level.goal->transform().position().y;
    in.hasBlocks = !s.level.blocks.empty();
    in.level = GameData::data.level;
    in.dt = g.engine().time().deltaTime;
    return in;
}

} // namespace

void FollowBall::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallStage& s = stage(g);
    // Clears a hold left over from an earlier run, which would otherwise freeze the new one.
    stop = false;
    follow = FollowState{};
    follow.minY = s.level.underwater ? s.level.underwaterDeathY + 3.5f : kCameraFloor;
    BallScript* ball = BallScript::ball.get();
    // Measured from where the camera stands now, so it must come before the camera is moved below.
    // A ball at z = 0 and a camera at -20 give 20, or 14 in the home tower.
    follow.zdiff = ball ? ball->transform().position().z - g.transform().position().z : 0;
    if (s.level.homeTowerScene) follow.zdiff -= 6;
    if (s.level.straightCamera) {
        follow.xdiff = 0;
        g.transform().setEulerAngles({5, 0, 0});
    }
    // Comes last because the entry position is worked out from the `follow` values set above.
    if (ball) g.transform().setPosition(followEntryPosition(follow, followInput(g, *ball)));
}

void FollowBall::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    BallScript* ball = BallScript::ball.get();
    if (stop || !ball) return;
    // An empty result means no move for this frame.
    if (std::optional<Vec3> p = followStep(follow, followInput(g, *ball))) g.transform().setPosition(*p);
}

void FocusChest::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    curRot = stage(g).level.straightCamera ? Vec3{5, 0, 0} : Vec3{5, -13.5f, 0};
    targetRot = {13.5f, -33.25f, 0};
    rotVel = posVel = Vec3{};
    // The goal is fixed once on entry, so the close-up does not chase a ball that keeps moving.
    if (BallScript* ball = BallScript::ball.get()) targetPos = ball->transform().position() + Vec3{5.5f, 5, -8};
}

void FocusChest::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    // On even levels the camera stays put: level 4 returns here, level 5 makes the move.
    if (GameData::data.level % 2 == 0) return;
    float dt = g.engine().time().deltaTime;
    curRot = smoothDamp(curRot, targetRot, rotVel, kSettleTime, dt);
    g.transform().setPosition(smoothDamp(g.transform().position(), targetPos, posVel, kSettleTime, dt));
    g.transform().setEulerAngles(curRot);
}

void CameraFX::Update() {
    Camera* camera = gameObject().getComponent<Camera>();
    if (!camera) return;
    float& fieldOfView = camera->fieldOfView;
    BallStage& s = scene().system<BallStage>();
    float dt = engine().time().deltaTime;
    // Stays 0 unless the ball's stick layer is in its extended state.
    float bend = 0;
    if (BallScript* ball = BallScript::ball.get())
        if (auto* graph = ball->gameObject().getComponent<Animator>(); graph && graph->getCurrentStateInfo(ball_layer::stick.index).isName(ball_state::extended))
            if (auto* ext = graph->getBehaviour<ExtendedBehaviour>()) bend = ext->targetAngle;
    float y = transform().position().y;
    if (s.level.annoyingRingsLevel && y > 12 && y < 40) fieldOfView = smoothDamp(fieldOfView, 90, fovVel, kSettleTime, dt);
    else if (bend < -30 || fieldOfView > 60) fieldOfView = smoothDamp(fieldOfView, fovTarget(bend, s.jumpType), fovVel, kSettleTime, dt);
    // Set after the smoothing, so on big levels it overrides both branches above.
    if (s.level.bigLevel) fieldOfView = 90;
    if (underwaterClip) underwaterClip->setActive(y < s.level.groundY);
}

bool TorusFollowBall::follow(Animator& g) {
    BallScript* ball = BallScript::ball.get();
    if (!ball) return false;
    Vec3 p = g.transform().position();
    Vec3 b = ball->transform().position();
    // Copies just the ball's x; the ring keeps its own height and depth.
    g.transform().setPosition({b.x, p.y, p.z});
    if (b.y <= p.y) return false;
    g.setTrigger(ring_param::win);
    return true;
}

void TorusFollowBall::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) { follow(g); }

void CheckpointTorusFollowBall::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    if (!follow(g)) return;
    // `follow` returned true, which it does only when the ball exists, so the pointer needs no
    // test here.
    if (auto* ballGraph = BallScript::ball->gameObject().getComponent<Animator>()) ballGraph->setTrigger(ball_param::jumpPath);
}

std::shared_ptr<const AnimatorController> cameraController() {
    // Built once and shared as const, while `ringController` builds a new graph on each call.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("camera");
        m->addTrigger(camera_param::dead);
        m->addTrigger(camera_param::chest);
        AnimatorLayer& l = m->addLayer(camera_state::layer);
        AnimatorState& follow = l.addState(camera_state::follow).addBehaviour<FollowBall>();
        AnimatorState& chest = l.addState(camera_state::focusChest).addBehaviour<FocusChest>();
        AnimatorState& dead = l.addState(camera_state::dead); // the camera stays where the ball died
        l.addTransition(follow, dead).whenTrigger(camera_param::dead);
        l.addTransition(follow, chest).whenTrigger(camera_param::chest);
        return m;
    }();
    return c;
}

void connectCamera(BallStage& stage, GameObject& camera) {
    // The reference is tested each time the lambda runs, so an event that arrives after the camera
    // is gone does nothing.
    auto trigger = [cam = Ref<GameObject>(&camera)](const char* name) {
        if (Animator* a = cam ? cam->getComponent<Animator>() : nullptr) a->setTrigger(name);
    };
    stage.killed.listen([trigger] { trigger(camera_param::dead); });
    stage.chestArcBegun.listen([trigger] { trigger(camera_param::chest); });
}

std::shared_ptr<const AnimatorController> ringController(bool checkpoint) {
    auto m = std::make_shared<AnimatorController>(checkpoint ? "checkpointRing" : "ring");
    m->addTrigger(ring_param::win);
    AnimatorLayer& l = m->addLayer(ring_state::layer);
    AnimatorState& follow = l.addState(ring_state::follow);
    if (checkpoint) follow.addBehaviour<CheckpointTorusFollowBall>();
    else follow.addBehaviour<TorusFollowBall>();
    // Has no behaviour, so a ring that is won stops tracking the ball and cannot set the trigger
    // again.
    AnimatorState& won = l.addState(ring_state::won);
    l.addTransition(follow, won).whenTrigger(ring_param::win);
    return m;
}

} // namespace bb
