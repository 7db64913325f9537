#pragma once
// The bonus level's skin prize: when it is switched on (--bonus-skin), the poke on a crate
// reveals a locked skin, rising and turning where the crate was, instead of a shower of coins.
#include <memory>

#include "engine/anim/state_behaviour.h"
#include "engine/math/vec.h"

namespace bb {

class AnimatorController;
class BonusCrateMovement;
class ShopView;

/// The switch, an engine service: present and on, bonus levels give skins while some are locked.
struct SkinPrizeSwitch {
    bool on = false;
};

/// The holder's "show" state: over 0.7 s the prize grows from nothing to twice its size and rises
/// one unit; it turns all the while.
class ShowSkin : public StateBehaviour {
public:
    static constexpr float kRiseSeconds = 0.7f, kTurnSpeed = 140;
    Vec3 startPos, targetPos;
    float dur = kRiseSeconds;

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// The holder's machine: hidden (entry) --"show"--> show (ShowSkin, held).
std::shared_ptr<const AnimatorController> skinHolderController();

/// With the switch on and a locked skin left, puts the shop's chosen prize into a hidden holder
/// and makes `ring` reveal it and have the shop add it. Otherwise the ring pays coins as ever.
void installSkinPrize(BonusCrateMovement& ring, ShopView& shop);

} // namespace bb
