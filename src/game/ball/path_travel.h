#pragma once
// The ball's ride on a path: the arc from a checkpoint ring onto the path's start, then the
// ride along it at the speed it arrived with, then back to flight.
#include "engine/anim/animator.h"
#include "engine/math/vec.h"

namespace bb {

class VertexPath;

namespace path_travel {
/// Where the ball rides relative to the path's points: above the rails and off the column.
inline constexpr Vec3 kArcTargetOffset{0, 0.6f, 2}, kRideOffset{0, 0.5f, 2};
} // namespace path_travel

/// The arc from the checkpoint ring onto the start of the path.
class JumpToPath : public StateBehaviour {
public:
    float startVel = 0;
    float gravity = 50;
    float zVel = 0, T = 0;
    Vec3 target, startPos;
    /// The path ridden; the scene's path builder's current path when left empty.
    const VertexPath* path = nullptr;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    bool arrived_ = false;
};

/// The ride along the path at "vel" units per second; "jump" at its end.
class FollowPath : public StateBehaviour {
public:
    /// Distance travelled along the path, units.
    float d = 0;
    const VertexPath* path = nullptr;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    bool ended_ = false;
};

/// The path the scene's path builder made last; null when there is none.
const VertexPath* currentPath();

} // namespace bb
