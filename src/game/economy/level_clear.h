#pragma once
// The end of a level with a bonus column: once the ball has dropped out of the picture (its body
// hidden) the level is finished 1.5 s later, unless the level completed screen offers its coin
// bonus and finishes the level itself. The scene's level-end machine carries both behaviours:
// playing (entry) --"dropping"--> cleared (LevelClear, DroppingBonus).
#include <memory>

#include "engine/anim/state_behaviour.h"

namespace bb {

class AnimatorController;

class DroppingBonus : public StateBehaviour {
  public:
    /// Game time the ball's body was first seen hidden; 0 until then.
    float startTime = 0;
    bool done = false;

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// Keeps the best score.
class LevelClear : public StateBehaviour {
  public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

std::shared_ptr<const AnimatorController> levelEndController();

} // namespace bb
