#pragma once
// The coins of the bonus level: the struck crate showers them out (pop), each then flies into
// the HUD's coin counter and pays when it gets there (collect). A coin's state machine:
// rest (entry) --"pop"--> pop --"collect"--> collect. A coin still on its way when the scene
// ends pays nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/state_behaviour.h"
#include "engine/math/vec.h"

namespace bb {

class AnimatorController;
class Resources;
struct Template;

class BonusCoinPop : public StateBehaviour {
  public:
    Vec3 startPos, targetPos, startSize;
    float dur = 0; ///< seconds

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

class BonusCoinCollect : public StateBehaviour {
  public:
    Vec3 startPos, targetPos, startSize;
    float dur = 0; ///< seconds

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;

  private:
    bool paid_ = false;
};

std::shared_ptr<const AnimatorController> bonusCoinController();

namespace bonus_coins {
/// Resource path of the bonus coin of `tier`.
std::string path(int tier);
/// Registers one bonus coin per reward tier.
void registerTemplates(Resources& resources);
/// The registered bonus coins, lowest tier first; missing ones are left out.
std::vector<const Template*> templates(const Resources& resources);
} // namespace bonus_coins

} // namespace bb
