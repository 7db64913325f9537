#pragma once
// The bonus level's ring of floating crates: it turns in front of the ball, its crates bobbing
// in a travelling wave, until the first poke on a crate. Then every crate shrinks away, a shower
// of coins bursts from the struck one (or a skin is revealed), and 2.5 s later the level's coins
// are banked and the game moves on.
#include <functional>
#include <memory>
#include <vector>

#include <gmpxx.h>

#include "engine/anim/state_behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class AnimatorController;
class GameObject;
struct Template;

class BonusCrateMovement : public Behaviour {
  public:
    static constexpr float kTurnSpeed = 70;     ///< degrees per second about the ring's own vertical axis
    static constexpr float kRingZ = 9.35f;      ///< the ring's depth, kept every frame
    static constexpr float kNextLevelDelay = 2.5f; ///< seconds from the poke to the next level
    /// Half the height a crate's bob spans.
    static constexpr float kWaveHeight = 1.6f;

    /// The crate bodies (each with a box collider); each one's parent carries the crate's state
    /// machine with the trigger "shrink".
    std::vector<Ref<GameObject>> crates;
    /// The bonus coins, made inactive on the first frame.
    std::vector<Ref<GameObject>> coins;
    const Template* bonusCoinTemplate = nullptr;
    /// The poke reveals a skin instead of paying coins.
    bool unlockSkin = false;
    /// Presents the unlocked skin; its state machine has the trigger "show". May be empty.
    Ref<GameObject> skinHolder;
    /// What the shop does when the poke reveals a skin; empty while there is no shop.
    std::function<void()> unlockFromBonus;

    /// Prepares 20 to 39 coins of the level's reward tier and centres each crate's wave on
    /// where it was placed.
    void Start() override;
    void Update() override;

    /// The poke on `theCrate`: the crates become untouchable and shrink, the coins burst out,
    /// and the next level follows after `kNextLevelDelay`.
    void hit(GameObject& theCrate);
    /// Banks the level's coins and advances to the next level.
    void nextLevel();
    /// A crate has been poked.
    bool wasHit() const { return hit_; }

  private:
    /// Places the skin on show where the crate was struck.
    void revealSkin(Vec3 at);
    /// Sets the coins free from where the crate was struck, each popping out.
    void releaseCoins(Vec3 at);
    Routine nextLevelLater();
    mpz_class coinWorth_ = 1;
    std::vector<float> restY_;
    bool hit_ = false;
};

/// On the crate's state machine: the crate shrinks to nothing by half way through the state.
class ShrinkCrate : public StateBehaviour {
  public:
    float startSz = 1; ///< the crate's local scale when the state began

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// A crate's state machine: idle (entry) --"shrink"--> shrink (ShrinkCrate, 0.8 s).
std::shared_ptr<const AnimatorController> bonusCrateController();

} // namespace bb
