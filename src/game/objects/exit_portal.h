#pragma once
// The swirl the ball leaves a level through. Hidden until the goal is passed ("appear"), it
// springs open, turns while it waits under the goal, and flares shut as it takes the ball
// ("vanish").
#include <memory>

#include "engine/anim/state_behaviour.h"

namespace bb {

class AnimatorController;
class GameObject;

/// Hidden: the swirl has no size.
class PortalHidden : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

/// Opening and open: grows with an overshoot over the state's first length, then turns.
class PortalOpen : public StateBehaviour {
public:
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

/// Closing: a flash of sparks, a last swell and a shrink to nothing.
class PortalClosing : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

/// Makes the swirl's shared meshes, materials and state machine, so that the first level
/// does not pay for them.
void makeExitPortalLooks();

/// Gives the (empty) portal object its swirl, sparks and state machine.
void dressExitPortal(GameObject& portal);

/// hidden --appear--> open --vanish--> closing --exit--> hidden.
std::shared_ptr<const AnimatorController> exitPortalController();

} // namespace bb
