#pragma once
// The meadow's waterfall pours into view: on entering its state it stands 25 units above its
// resting place and slides down there over two lengths of the state.
#include <memory>

#include "engine/anim/state_behaviour.h"

namespace bb {

class AnimatorController;

class WaterfallAppear : public StateBehaviour {
  public:
    float startY = 0, endY = 0;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

/// One state, "appear", of one second, with WaterfallAppear on it.
std::shared_ptr<AnimatorController> waterfallController();

} // namespace bb
