#pragma once
// The little animations level objects play from their own state machines: a checkpoint lights
// up and hops when it is taken ("activate"), a sliding ring swells and vanishes when the ball
// passes it ("clear").
#include <memory>

#include "engine/anim/state_behaviour.h"

namespace bb {

class AnimatorController;

/// The checkpoint's platform turns green and springs back from a squash.
class CheckpointActivated : public StateBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// The ring grows by a third, then shrinks away to nothing.
class RingCleared : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
    /// The ring's scale `t` of the way through its state (1 at the start, 0 at the end).
    static float scaleAt(float t);
};

/// "idle" --"activate"--> "activated" (0.35 s, then stays).
std::shared_ptr<const AnimatorController> checkpointController();
/// "live" --"clear"--> "cleared" (0.4 s).
std::shared_ptr<const AnimatorController> slidingRingController();

} // namespace bb
