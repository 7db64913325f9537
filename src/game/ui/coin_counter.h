#pragma once
// The HUD's coin counter: it shows the saved coins plus the level's, and punches on a "pop".
#include <memory>

#include "engine/anim/state_behaviour.h"

namespace bb {

class AnimatorController;

/// Writes "<sprite=0>" and the abbreviated total into its text; scales with a small punch.
class CoinTextAppear : public StateBehaviour {
  public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// The counter's state machine: shows the total at the start, again on trigger "pop".
std::shared_ptr<const AnimatorController> coinCounterController();

/// Overshoots to 1.25 and settles at 1 as `t` goes from 0 to 1 (the screens' pop).
float punch(float t);

} // namespace bb
