#pragma once
// The behaviours on the states of the ball's graph: the tap, shooting and aiming the stick,
// resolving a landing, straightening after a release, and the small visual states. Flight is
// in jump_behaviour.h.
#include <functional>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/math/quat.h"
#include "game/ball/ball_stage.h"

namespace bb {

class BallScript;

/// Every layer but the one the engine leaves out of plain raycasts (layer 2).
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
/// Every layer but layer 8.
inline constexpr int kLandingLayers = ~(1 << 8);
/// Reach of the stick when it shoots, and when the landing is resolved, units.
inline constexpr float kStickReach = 3.0f;
inline constexpr float kLandingReach = 4.0f;

/// The ball and its stage, as every ball state sees them.
BallScript& ballOf(Animator& g);
BallStage& stageOf(Animator& g);

/// Listens for the tap that shoots the stick.
class BallDefault : public StateBehaviour {
public:
    /// Before the transitions, so the stick shoots out in the frame the tap arrives.
    void OnStateInput(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// Shoots the stick, then bends it with the drag and releases the ball.
class ExtendedBehaviour : public StateBehaviour {
public:
    Vec3 startMousePos;
    float targetAngle = 0;
    Quat origRot;
    bool bad = false;
    float enterSpeed = 0;
    float wobblyMagnitude = 0, wobbleVel = 0, wobbleDir = 1;
    bool locked = false;
    double lockTime = 0;
    std::optional<StickHit> hit;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    void bend(Animator& g, BallScript& ball, float wobbleAngle);
    void release(Animator& g, float speed);
    void relax(BallScript& ball, float wobbleAngle, float dt);
};

/// Resolves what the stick struck: points, the grade words, the outcome by tag.
class StillBehaviour : public StateBehaviour {
public:
    int layerMask = kLandingLayers;
    /// Called at every landing that struck something (the infinite bonus listens).
    static std::function<void(BallScript&, GameObject&)> OnStop;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    enum class Outcome { Normal, Metal, Crate, Death };
    Outcome strike(Animator& g, BallScript& ball, const StickHit& hit);
    void scoreSurface(Animator& g, BallScript& ball, const StickHit& hit);
    void finalPoke(BallStage& stage, const StickHit& hit);
    void scoreTiming(Animator& g, BallScript& ball);
    void land(Animator& g);
};

/// Straightens the stick after a release, then lets the ball fly.
class FlickBehaviour : public StateBehaviour {
public:
    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// States whose only job is their animation.
class FallBehaviour : public StateBehaviour {};
class WobbleBehaviour : public StateBehaviour {};

/// Dresses the meadow behind the goal as the levels go by: waterfall, then balloons.
class BloomBehaviour : public StateBehaviour {
public:
    /// The meadow's parts; empty when the level has no meadow.
    Ref<GameObject> waterfall, balloons;
    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

} // namespace bb
