#pragma once
// The camera's states: following the ball, the chest close-up, standing still after a death;
// CameraFX widens the view while the stick is bent; the rings keep in line with the ball.
#include "engine/scene/component.h"
#include "game/ball/ball_graph.h"
#include "game/camera/follow_rules.h"

namespace bb {

class FollowBall : public StateBehaviour {
public:
    FollowState follow;
    /// While true the camera does not move (home-tower no-fly zones hold it).
    static bool stop;
    void OnStateEnter(StateGraph& g) override;
    void OnStateUpdate(StateGraph& g) override;
};

class FocusChest : public StateBehaviour {
public:
    Vec3 curRot, rotVel, targetRot, posVel, targetPos;
    void OnStateEnter(StateGraph& g) override;
    void OnStateUpdate(StateGraph& g) override;
};

/// Field of view and the underwater overlay, every frame.
class CameraFX : public Behaviour {
public:
    float fovVel = 0;
    /// Vertical field of view, degrees (the renderer's camera reads it).
    float fieldOfView = 60;
    Ref<GameObject> underwaterClip;
    void Update() override;
};

/// Keeps a ring at the ball's x and fires its "win" once the ball is above it.
class TorusFollowBall : public StateBehaviour {
public:
    void OnStateUpdate(StateGraph& g) override;

protected:
    /// True on the frame the ball is above the ring.
    bool follow(StateGraph& g);
};

/// The checkpoint ring also sends the ball onto the path.
class CheckpointTorusFollowBall : public TorusFollowBall {
public:
    void OnStateUpdate(StateGraph& g) override;
};

/// Fills an empty graph with the camera's states (follow, chest, dead).
void buildCameraGraph(StateGraph& g);
/// The ring's graph: one state that follows the ball, then "won".
void buildRingGraph(StateGraph& g, bool checkpoint);

} // namespace bb
