#pragma once
// The camera's states: following the ball, the chest close-up, standing still after a death;
// CameraFX widens the view while the stick is bent; the rings keep in line with the ball.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/camera/follow_rules.h"

namespace bb {

class BallStage;

class FollowBall : public StateBehaviour {
public:
    FollowState follow;
    /// While true the camera does not move (home-tower no-fly zones hold it).
    static bool stop;
    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

class FocusChest : public StateBehaviour {
public:
    Vec3 curRot, rotVel, targetRot, posVel, targetPos;
    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// Field of view of the camera beside it and the underwater overlay, every frame.
class CameraFX : public Behaviour {
public:
    float fovVel = 0;
    Ref<GameObject> underwaterClip;
    void Update() override;
};

/// Keeps a ring at the ball's x and fires its "win" once the ball is above it.
class TorusFollowBall : public StateBehaviour {
public:
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;

protected:
    /// True on the frame the ball is above the ring.
    bool follow(Animator& g);
};

/// The checkpoint ring also sends the ball onto the path.
class CheckpointTorusFollowBall : public TorusFollowBall {
public:
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// The camera's machine: follow (entry), focusChest on "chest", dead on "dead".
std::shared_ptr<const AnimatorController> cameraController();
/// The camera's machine hears the ball: it stays where a deadly surface killed the ball, and
/// turns to the chest when the ball arcs onto its platform.
void connectCamera(BallStage& stage, GameObject& camera);
/// A ring's machine: follow (entry) until "win", then won.
std::shared_ptr<const AnimatorController> ringController(bool checkpoint);

} // namespace bb
