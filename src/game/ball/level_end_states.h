#pragma once
// The ball's states at the end of a chest level: the arc from the goal onto the chest
// platform, the wait for the tap that opens the chest, and the roll through the home tower's
// doors, up its stairs and into the "LV10" scene.
#include "engine/anim/animator.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace bb {

class GameObject;
class Transform;

namespace level_end {
/// The arcs' gravity, units/s^2 (half of it is the 25 of the height formula).
inline constexpr float kArcGravity = 50;
/// A launch slower than this (units/s) arcs at kSlowArcSpeed instead.
inline constexpr float kSlowestArc = 10, kSlowArcSpeed = 30;
/// How far (units) the arc carries the ball forward onto the platform.
inline constexpr float kPlatformDepth = 6.5f;
/// Levels up to this one roll into the home tower without asking.
inline constexpr int kLastLevelWithoutPrompt = 10;
} // namespace level_end

/// The arc from the goal onto the chest platform.
class WinBehaviour : public StateBehaviour {
public:
    /// The vertical speed at the goal, set by the flight state.
    float startVel = 0;
    float gravity = level_end::kArcGravity;
    float zVel = 0, T = 0, startZ = 0;
    bool cameraMoving = false;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    void land(Animator& g, float x);
    bool landed_ = false;
};

/// Waits by the chest: on an odd level a tap opens it; on an even one the level ends by itself.
class CanHit : public StateBehaviour {
public:
    float delay = 0, startTime = 0;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    bool done_ = false;
};

/// While the chest lets its coins out: sets "chestEmptied" once it has finished.
class ChestEmptying : public StateBehaviour {
public:
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// The roll into the home tower: the body rolls up to the doors, they swing open, it climbs
/// the stairs, they close, the screen goes black and "LV10" loads.
class rollForwardBehavior : public StateBehaviour {
public:
    Tween movement, cameraMovement;
    Ref<Transform> sphereTransform;
    Ref<Animator> animator;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;

    /// The body's forward move once the doors open, units: short tower, tall tower.
    static constexpr float kThroughShortDoors = 13.5f, kThroughTallDoors = 24;

private:
    void moveCameraShort(Transform& camera);
    void moveCameraTall(Transform& camera);
    void openDoors();
    void climbStairs();
    void closeDoors();
    void changeLevel();
    bool shortTower_ = false;
};

} // namespace bb
