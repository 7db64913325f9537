/*
 * Runs the ball's cycle of tap, aim, release and landing as behaviours on the animator's states. A
 * tap extends the stick, and a ray decides whether it caught something; if so, the poke bool sends
 * the body layer into its landing, where the struck tag selects score, effects and outcome.
 * Meanwhile the stick layer bends with the drag, and a release stores a speed on JumpBehaviour,
 * straightens the stick and triggers the jump. The two layers talk through animator parameters,
 * while BallStage and GameData::data hold what outlives a state. Accuracy must be set when the
 * stick shoots, because the landing scores from it.
 */
#include "game/ball/ball_states.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/aim_rules.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_setup.h"
#include "game/ball/ball_template.h"
#include "game/ball/jump_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/records/game_data.h"
#include "game/rules/scoring.h"
#include "game/rules/tags.h"

namespace bb {

std::function<void(BallScript&, GameObject&)> StillBehaviour::OnStop;

// The component is dereferenced without a check, so the animator must sit on the object that
// carries the BallScript.
BallScript& ballOf(Animator& g) { return *g.gameObject().getComponent<BallScript>(); }
BallStage& stageOf(Animator& g) { return g.scene().system<BallStage>(); }

namespace {

// Returns null for an index past the end of the chain, so callers test the result and a ball with
// too few bones is simply not posed.
Transform* bone(BallScript& ball, size_t i) { return i < ball.bones.size() ? ball.bones[i].get() : nullptr; }

// The flight speed lives on the body layer's JumpBehaviour. This is how the stick's states hand it
// over; without that behaviour the call does nothing.
void setFlightSpeed(Animator& g, Vec3 v) {
    if (auto* jump = g.getBehaviour<JumpBehaviour>()) jump->speed = v;
}

// The ray runs along the fixed forward axis, not the ball's own facing, so a spinning ball still
// pokes toward the blocks.
std::optional<StickHit> castStick(BallStage& stage, Vec3 from, float reach, int mask) {
    return stage.castRay(from, Vec3::forward(), reach, mask);
}

// The same half turn the template gives the first bone. Relaxing and straightening both bring the
// root back to it.
const Quat kRootRest = Quat::euler(-180, 0, 0);
/// Where a landing's hole and sparks appear, from the ball: on the block's face.
const Vec3 kBlockFace{0, 0, 1.8f};
/// Where a bounce off metal or a death block sparks, from the ball.
const Vec3 kBounceSpark{0, 0, 0.95f};

// The collider belongs to a child of the crate, so the CrateBehaviour is looked up on the parent.
// A struck object without one is left alone.
void breakCrate(GameObject& struck) {
    Transform* parent = struck.transform().parent();
    if (auto* crate = parent ? parent->gameObject().getComponent<CrateBehaviour>() : nullptr) crate->destruct();
}

FloorQuery floorQuery(const BallStage& stage, BallScript& ball, float targetAngle) {
    FloorQuery q{targetAngle, ball.transform().position().y, std::nullopt, stage.level.groundY, stage.level.levelGCohort(), ball.hangsFromStick()};
    // With no current checkpoint the height stays empty, and the query carries only the ground
    // height.
    if (stage.level.curCheckpoint) q.checkpointY = stage.level.curCheckpoint->transform().position().y;
    return q;
}

} // namespace

// ---------------------------------------------------------------- tap

void BallDefault::OnStateInput(Animator& g, const AnimatorStateInfo&, int) {
    if (!g.engine().input().pointerDown()) return;
    // A retract still pending from an earlier state would pull the stick back in as soon as it
    // came out.
    g.resetTrigger(ball_param::retract);
    g.setTrigger(ball_param::extend);
}

// ---------------------------------------------------------------- shooting and aiming

void ExtendedBehaviour::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    // Zero means that no drag origin has been recorded yet; OnStateUpdate tests for it.
    startMousePos = Vec3{};
    targetAngle = 0;
    locked = false;

    // This one cast decides the whole visit. A hit sets poke, which brings the body to rest, while
    // a miss only marks the state as bad so that the next update draws the stick in.
    hit = castStick(stage, ball.transform().position(), kStickReach, kDefaultRaycastLayers);
    if (hit) {
        g.setBool(ball_param::poke, true);
        if (ball.sphere) origRot = ball.sphere->transform().rotation();
        bad = false;
        if (ball.rBody) ball.rBody->setAngularVelocity(Vec3{});
        // On the last poke the player may not aim. The lock ignores the pointer and starts the
        // clock that ends in the drop.
        if (stage.lastPoke) {
            locked = true;
            lockTime = g.engine().time().time;
            if (stage.finalPokeHint) stage.finalPokeHint(false);
        }
        if (hit->tag == tags::giftBox) stage.stuck(*hit);
    } else {
        bad = true;
        // A stick that catches nothing breaks the combo at once, without waiting for a landing.
        GameData::data.combo = 0;
    }

    float v = g.getFloat(ball_param::vel);
    enterSpeed = v;
    // The first swing goes against the motion: a rising ball (v above 0) gets -1, a falling or
    // resting one gets 1.
    wobbleDir = v > 0 ? -1.0f : 1.0f;
    // Before the first launch there is no flight to judge, so neither wobble nor accuracy is
    // derived from the speed.
    if (!stage.started) return;
    wobblyMagnitude = wobbleMagnitudeFor(v);
    // Accuracy is fixed from the speed at the moment of the poke. The landing reads it later,
    // after the speed has been set to zero.
    g.setInteger(ball_param::accuracy, accuracyFromSpeed(v));
    wobblyMagnitude = ball.startingWobble(wobblyMagnitude, stage);
}

void ExtendedBehaviour::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    Engine& engine = g.engine();
    const float dt = engine.time().deltaTime;
    const float t = float(engine.time().time);
    // In this cohort the lock follows lastPoke every frame, so aiming comes back as soon as
    // lastPoke clears. It runs ahead of the input check and so also updates while input is
    // blocked.
    if (stage.level.cohortName() == "InfiniteLastPoke") locked = stage.lastPoke;
    if (stage.inputBlocked && stage.inputBlocked()) return;

    // The swing uses the strength from before this frame's damping. With w0 = 10, wobbleDir = -1
    // and a sine of 0.5 the angle is -5 degrees; the strength then eases toward 0.
    float w0 = wobblyMagnitude;
    wobblyMagnitude = smoothDamp(wobblyMagnitude, 0, wobbleVel, 0.3f, dt);
    float wobbleAngle = w0 * wobbleDir * std::sin(30 * t);

    if (bad) {
        g.setTrigger(ball_param::retract);
        return;
    }
    // When the hold runs out the ball lets go by itself: dropping moves the stick layer, jump
    // moves the body layer, and the zero speed makes it start from rest rather than launch.
    if (locked && engine.time().time - lockTime > kFinalPokeLock) {
        g.setTrigger(ball_param::dropping);
        g.setTrigger(ball_param::jump);
        setFlightSpeed(g, Vec3{});
        g.setFloat(ball_param::vel, 0);
        return;
    }
    const Input& input = engine.input();
    if (input.pointerDown() && !locked) {
        Vec2 p = input.pointerPosition();
        startMousePos = Vec3{p.x, p.y, 0};
        if (ball.dressed()) targetAngle = 0;
    }
    if (input.pointerHeld() && !locked) {
        Vec2 p = input.pointerPosition();
        // With no origin recorded, as when the press that shot the stick is still held, the
        // current position becomes the origin. Bending starts on a later frame, so the stick does
        // not jump to an angle measured from the screen corner.
        if (startMousePos.sqrMagnitude() < 1e-10f) startMousePos = Vec3{p.x, p.y, 0};
        else bend(g, ball, wobbleAngle);
    } else if (std::optional<float> s = releaseSpeed(targetAngle)) {
        if (hit && hit->tag == tags::giftBox) stage.unstuck(*hit);
        release(g, *s);
    } else {
        relax(ball, wobbleAngle, dt);
    }
    // Posing comes last so that it works from this frame's bones. The early returns above skip it.
    ball.PoseBody(targetAngle, origRot, floorQuery(stage, ball, targetAngle));
}

void ExtendedBehaviour::bend(Animator& g, BallScript& ball, float wobbleAngle) {
    BallStage& stage = stageOf(g);
    const Input& input = g.engine().input();
    // Only the vertical part of the drag counts; the screen density is passed along with it.
    targetAngle = bendAngle(startMousePos.y, input.pointerPosition().y, input.screen().dpi);
    Tremble tr = trembleAt(targetAngle, float(g.engine().time().time));
    // Tremble and wobble are added to the joint only, never to targetAngle. With targetAngle 40,
    // tremble 1 and wobble -3 the joint shows 38, yet the release is still computed from 40.
    if (Transform* joint = bone(ball, kBendBone)) joint->setLocalRotation(Quat::euler(targetAngle + tr.x + wobbleAngle, 0, tr.z));
    // An empty result leaves the root at its present angle.
    if (std::optional<float> a = floorRootAngle(floorQuery(stage, ball, targetAngle)))
        if (Transform* root = bone(ball, kRootBone)) root->setLocalRotation(Quat::euler(*a, 0, 0));
}

// Only the stick moves on at this point. The jump trigger waits until FlickBehaviour has
// straightened the stick, and by then the speed must already be stored.
void ExtendedBehaviour::release(Animator& g, float speed) {
    g.setTrigger(ball_param::release);
    setFlightSpeed(g, Vec3{0, speed, 0});
    g.setFloat(ball_param::vel, speed);
}

// Turns at up to 1000 degrees a second, so at most 10 degrees in a 0.01 s frame. The joint heads
// for the wobble angle rather than zero, which keeps the swing visible while nobody drags.
void ExtendedBehaviour::relax(BallScript& ball, float wobbleAngle, float dt) {
    if (Transform* joint = bone(ball, kBendBone))
        joint->setLocalRotation(rotateTowards(joint->localRotation(), Quat::euler(wobbleAngle, 0, 0), 1000 * dt));
    if (Transform* root = bone(ball, kRootBone)) root->setLocalRotation(rotateTowards(root->localRotation(), kRootRest, 1000 * dt));
}

// ---------------------------------------------------------------- landing

void StillBehaviour::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    BallStage& stage = stageOf(g);
    if (ball.beak && !ball.beak->activeSelf()) ball.beak->setActive(true);
    // The ball also rests here before its first launch. That visit must not score, report or count
    // as a poke.
    if (stage.started) {
        // Cleared on arrival, or the transition from jump would fire again during the next flight.
        g.setBool(ball_param::poke, false);
        stage.hasPoked = true;
        stage.jumpType = 0;
        ball.setTrailColors({1, 1, 1, 0.6f}, {1, 1, 1, 0});
        // The landing casts again instead of reusing the stick's hit, with a reach of 4 against 3
        // and a mask that leaves out layer 8 instead of layer 2. The two casts can therefore
        // disagree, and an empty one just draws the stick in.
        std::optional<StickHit> hit = castStick(stage, ball.transform().position(), kLandingReach, layerMask);
        if (hit && hit->collider) strike(g, ball, *hit);
        else g.setTrigger(ball_param::retract);
        // Runs after strike, so the stored flight speed ends at zero whatever the outcome was.
        land(g);
        // Sent even when the cast found nothing, with an empty tag. The accuracy is read after
        // scoring, so it includes the raise from a perfect spot.
        stage.report({BallEvent::Kind::Landing, hit && hit->collider ? hit->tag : "", g.getInteger(ball_param::accuracy)});
    }
    ball.transform().setRotation(Quat::identity());
}

StillBehaviour::Outcome StillBehaviour::strike(Animator& g, BallScript& ball, const StickHit& hit) {
    BallStage& stage = stageOf(g);
    GameObject& struckObject = *hit.collider;
    if (OnStop) OnStop(ball, struckObject);
    // The last poke skips the surface points here; finalPoke passes the hit to the stage's own
    // hook further down.
    if (!stage.lastPoke) scoreSurface(g, ball, hit);

    // Tags not listed here, such as the wheel and the gift box, count as Normal. A tree branch
    // shares the crate's outcome but has nothing to break.
    Outcome outcome = Outcome::Normal;
    if (hit.tag == tags::metal) outcome = Outcome::Metal;
    else if (hit.tag == tags::death) outcome = Outcome::Death;
    else if (hit.tag == tags::crate || hit.tag == tags::treeBranch) outcome = Outcome::Crate;
    if (hit.tag == tags::crate) breakCrate(struckObject);
    stage.struck(hit); // logs split, bonus crates tumble, boxes shake

    Vec3 holeAt = ball.transform().position() + kBlockFace;
    if (hit.tag == tags::wheel) {
        // As a child of the wheel the ball is carried along as it turns.
        ball.transform().setParent(&struckObject.transform());
        if (stage.hole) stage.hole(holeAt, struckObject);
    } else if (outcome == Outcome::Normal && hit.tag != tags::giftBox) {
        Transform* parent = struckObject.transform().parent();
        // The ball attaches two levels above the collider, so it follows the whole group. If there
        // is no such ancestor it stays unparented, which counts as free below.
        if (Transform* grand = parent ? parent->parent() : nullptr) ball.transform().setParent(grand);
        if (stage.hole) stage.hole(holeAt, struckObject);
    }
    if (hit.tag != tags::crate && hit.tag != tags::metal && hit.tag != tags::death) ball.OnPoked();
    if (stage.lastPoke) finalPoke(stage, hit);

    Vec3 at = ball.transform().position();
    switch (outcome) {
    case Outcome::Metal:
        stage.show(BallEffect::Metal, at + kBounceSpark);
        ball.Bounce();
        g.setTrigger(ball_param::retract);
        // The trigger sends the body straight back into flight. Returning here skips scoreTiming,
        // so metal gives no timing points and leaves the combo as it was.
        g.setTrigger(ball_param::jump);
        stage.play(BallSound::Metal);
        return outcome;
    case Outcome::Crate:
        g.setTrigger(ball_param::retract);
        stage.play(BallSound::Crate);
        if (stage.level.bonusScene) {
            // In a bonus scene no jump is triggered, so the crate does not send the ball onward
            // and timing is not scored. Elsewhere the ball jumps and timing counts.
            g.setBool(ball_param::bonus, true);
            return outcome;
        }
        g.setTrigger(ball_param::jump);
        break;
    case Outcome::Death:
        ball.Bounce();
        stage.show(BallEffect::Metal, at + kBounceSpark);
        if (ball.beak) ball.beak->setActive(false);
        if (ball.shatteredBeak) ball.shatteredBeak->setActive(true);
        // The bool takes the stick to dead from any state, while the jump trigger below gets the
        // body moving again.
        g.setBool(ball_param::dead, true);
        stage.fail();
        stage.killed();
        g.setTrigger(ball_param::jump);
        stage.play(BallSound::Glass);
        return outcome;
    case Outcome::Normal: {
        if (stage.tutorialState && stage.setTutorialState && stage.tutorialState() == 2) stage.setTutorialState(4);
        stage.show(BallEffect::Hit, at + kBlockFace);
        // A ball attached to a group is saved with x set to 0: (1.5, 12, 3) becomes (0, 12, 3). A
        // free ball, or one on a wheel, keeps its exact position and saves the camera's as well.
        bool free = !ball.transform().parent() || hit.tag == tags::wheel;
        GameData::data.lastPos = free ? at : Vec3{0, at.y, at.z};
        if (free && stage.camera) GameData::data.lastCameraPos = stage.camera->transform().position();
        break;
    }
    }
    scoreTiming(g, ball);
    return outcome;
}

void StillBehaviour::scoreSurface(Animator& g, BallScript& ball, const StickHit& hit) {
    BallStage& stage = stageOf(g);
    std::optional<int> mult = spotMultiplier(hit.tag);
    // A tag without a multiplier earns neither a grade nor points, and jumpType keeps the 0 set on
    // entry.
    if (!mult) return;
    // Multiplier 10 gives grade 2 and jumpType 3, multiplier 3 gives 1 and 2, and other
    // multipliers give 0 and 1.
    int surfaceGrade = *mult == 10 ? 2 : (*mult == 3 ? 1 : 0);
    if (stage.grade) stage.grade(false, surfaceGrade, GameData::data.combo);
    stage.jumpType = surfaceGrade + 1;
    if (hit.tag == tags::perfect) {
        g.setTrigger(ball_param::greatFlash);
        stage.show(BallEffect::Cube, ball.transform().position() + kBlockFace);
        ball.setTrailColors({1, 0.98f, 0, 0}, {1, 0.98f, 0, 0});
        // Must happen before scoreTiming, which reads the accuracy again and so rewards the
        // perfect spot in the combo as well.
        g.setInteger(ball_param::accuracy, perfectSpotAccuracy(g.getInteger(ball_param::accuracy)));
        stage.play(BallSound::Bullseye);
    }
    int points = getPointsValue(GameData::data.level, *mult);
    if (stage.points) stage.points({hit.collider->transform().position(), points, false});
    // The sum stops at the limit instead of wrapping. Unlike timing points, these count even when
    // no points hook is set.
    GameData::data.score = saturatingAdd(GameData::data.score, points);
}

void StillBehaviour::finalPoke(BallStage& stage, const StickHit& hit) {
    if (!stage.finalPoke) return;
    if (stage.finalPoke(hit) > 0) stage.play(BallSound::ChancePoke);
}

void StillBehaviour::scoreTiming(Animator& g, BallScript& ball) {
    BallStage& stage = stageOf(g);
    int accuracy = g.getInteger(ball_param::accuracy);
    // The bb:: prefix is needed: inside this method the plain name finds the member function,
    // which hides the free one.
    TimingScore t = bb::scoreTiming(GameData::data.combo, accuracy);
    GameData::data.combo = t.combo;
    if (t.pokeMultiplier && stage.points) {
        int points = getPokePointsValue(GameData::data.level, *t.pokeMultiplier);
        // Timing points need the HUD that shows them.
        if (stage.points({ball.transform().position() + Vec3{2, 0, 1}, points, true}))
            GameData::data.score = saturatingAdd(GameData::data.score, points);
    }
    // Accuracy 0 gets no grade word, though the hit sound still plays. The combo shown is the one
    // just updated.
    if (accuracy >= 1 && stage.grade) stage.grade(true, accuracy, GameData::data.combo);
    stage.play(accuracy >= 2 ? BallSound::PerfectHit : BallSound::Hit);
    ball.bouncing = false;
}

void StillBehaviour::land(Animator& g) {
    setFlightSpeed(g, Vec3{});
    g.setFloat(ball_param::vel, 0);
    stageOf(g).pulse(HapticImpact::Heavy);
}

// A ball attached to a turning wheel would turn with it, so its world rotation is reset every
// frame.
void StillBehaviour::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) { ballOf(g).transform().setRotation(Quat::identity()); }

void StillBehaviour::OnStateExit(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    stageOf(g).started = true;
    g.setTrigger(ball_param::doneFlash);
    // Detached before the flight, or a moving parent would go on carrying the ball.
    ball.transform().setParent(nullptr);
    // Leaving means the stick has come out: the level's opening poke (made while the ball
    // already rested here) must not freeze the first flight.
    g.setBool(ball_param::poke, false);
}

// ---------------------------------------------------------------- straightening

void FlickBehaviour::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    g.setTrigger(ball_param::wobble);
    // Drops a tap still pending from before the release, which would otherwise shoot the stick out
    // again as soon as it was drawn in.
    g.resetTrigger(ball_param::extend);
}

void FlickBehaviour::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    float step = 2000 * g.engine().time().deltaTime;
    Transform* joint = bone(ball, kBendBone);
    if (Transform* root = bone(ball, kRootBone)) root->setLocalRotation(rotateTowards(root->localRotation(), kRootRest, step));
    if (joint) joint->setLocalRotation(rotateTowards(joint->localRotation(), Quat::identity(), step));
    // One degree counts as straight. A ball without the joint passes at once, so it still gets its
    // jump.
    if (!joint || angleBetween(joint->localRotation(), Quat::identity()) <= 1) {
        g.setTrigger(ball_param::retract);
        g.setTrigger(ball_param::jump);
    }
}

// The update stops within a degree of straight and does not wait for the root, so both are set
// exactly here and no error builds up over many releases.
void FlickBehaviour::OnStateExit(Animator& g, const AnimatorStateInfo&, int) {
    BallScript& ball = ballOf(g);
    if (Transform* joint = bone(ball, kBendBone)) joint->setLocalRotation(Quat::identity());
    if (Transform* root = bone(ball, kRootBone)) root->setLocalRotation(kRootRest);
}

// ---------------------------------------------------------------- small states

void BloomBehaviour::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    BallStage& stage = stageOf(g);
    // Cleared first so that a level without a meadow, or without one of the parts, does not keep a
    // reference from an earlier entry.
    waterfall = nullptr;
    balloons = nullptr;
    if (!stage.level.meadow) return;
    if (Transform* w = stage.level.meadow->transform().find("waterfall")) waterfall = &w->gameObject();
    if (Transform* b = stage.level.meadow->transform().find("balloons")) balloons = &b->gameObject();
    int gap = stage.level.decorLevelGap;
    // Each part shows for one span of levels, upper end excluded. With a gap of 10 the waterfall
    // appears on levels 30 to 39 and the balloons on 20 to 29.
    if (waterfall && 3 * gap <= GameData::data.level && GameData::data.level < 4 * gap) waterfall->setActive(true);
}

void BloomBehaviour::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    BallStage& stage = stageOf(g);
    int gap = stage.level.decorLevelGap;
    // Stops once the balloons are showing, so they are switched on a single time, halfway through
    // the bloom.
    if (!balloons || balloons->activeSelf()) return;
    if (2 * gap <= GameData::data.level && GameData::data.level < 3 * gap && state.normalizedTime >= 0.5f) balloons->setActive(true);
}

} // namespace bb
