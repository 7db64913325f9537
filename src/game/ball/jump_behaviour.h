#pragma once
// The ball's flight: its own velocity under a fixed gravity, plus what happens on the way:
// blocks crumbling far below, falling out of the picture, checkpoints as floors, glass-like
// blocks shattering from below, and the goal.
#include <functional>

#include "engine/anim/animator.h"
#include "game/ball/ball_states.h"

namespace bb {

class JumpBehaviour : public StateBehaviour {
public:
    /// Flight velocity, units per second.
    Vec3 speed;
    int layerMask = kLandingLayers;
    bool won = false;
    /// Called at every jump start (the infinite bonus listens).
    static std::function<void(BallScript&)> OnJump;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    void crumbleBelow(BallStage& stage, float ballY);
    /// Checkpoint floor, else destructables, else the home tower's disks.
    void floors(Animator& g, BallScript& ball);
    /// Breaks the next destructable once the ball reaches it; true when it did.
    bool shatterAbove(BallStage& stage, Transform& t);
    void goalRules(Animator& g, BallScript& ball);
    bool failed_ = false;
};

} // namespace bb
