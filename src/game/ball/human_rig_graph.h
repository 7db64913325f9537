#pragma once
// The state machine on a figure's body: it hangs from the stick and crouches as the stick is
// bent, jolts when the stick goes in ("poked"), flies when flicked ("flicked"), and on some
// levels turns over to stand on its hand ("flipping").
#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour.h"

namespace bb {

std::shared_ptr<const AnimatorController> humanRigController();

/// Hanging from the stick; the legs tuck up as the stick bends, as if to spring.
class HangPose : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// The stick has just gone in: the figure swings on and its legs fly up, then it hangs.
class PokedPose : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// In flight: stretched while it rises, tucked at the top, arms and legs out as it falls.
class FlightPose : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// Turning over about the hand, legs tucked, until the figure stands on it upside down.
class FlipPose : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// Upside down on the hand, legs apart, the free arm out for balance.
class UpsideDownPose : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

} // namespace bb
