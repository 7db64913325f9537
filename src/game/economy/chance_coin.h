#pragma once
// The coins a burst releases: each pops out to a spot on a half ellipse in front of the
// building, then flies into the HUD's coin counter and pays when it gets there. A coin's state
// machine: rest (entry) --"pop"--> pop --"collect"--> collect --"drop"--> falling; a coin
// collected before its pop flies straight from where it rests.
#include <memory>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/anim/state_behaviour.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class AnimatorController;
class GameObject;
class Resources;
class Scene;
struct Template;

/// Turns the coin edge-on and back as it flies, like a tossed coin.
class SpinningCoin : public Behaviour {
  public:
    static constexpr float kSpin = 480; ///< degrees per second about the coin's own vertical axis
    void Update() override;
};

/// A coin of reward tier `tier` in that tier's look, `scale` times its size, spinning, on the
/// layer the stick ignores, run by `machine`.
GameObject& makeSpinningCoin(Scene& s, const char* name, int tier, float scale,
                             std::shared_ptr<const AnimatorController> machine);

/// The exact amounts a coin pays; rides on the coin's state machine.
class BigIntHolder : public StateBehaviour {
  public:
    /// Non-zero on the 25th coin of a capped burst: its own worth plus everything no coin was made
    /// for. Paid instead of the coin's worth.
    mpz_class value = 0;
    /// The coin's own worth, exactly: the float "worth" cannot hold large tiers to the coin
    /// (25^6 is 244140625, a float rounds it to 244140624).
    mpz_class exactWorth = 0;

    /// What collecting the coin adds, given its float "worth": `value` when set, else the exact
    /// worth while "worth" still stands for it, else the integer part of "worth".
    mpz_class payout(float worth) const;
};

/// What collecting the coin run by `a` adds: its BigIntHolder's payout for its "worth", or the
/// integer part of "worth" when the coin has no holder.
mpz_class coinPayout(Animator& a);

/// How far along its flight into the counter a collected coin is, `elapsed` seconds into a flight
/// of `duration`: from 0 to 1, speeding up on the way.
float collectProgress(float elapsed, float duration);
/// The share of its size a collected coin has lost when it reaches the counter.
inline constexpr float kCollectShrink = 0.8f;

/// Resource path of one kind of coin's template for reward tier `tier`.
using CoinPath = std::string (*)(int tier);
/// Registers one coin per reward tier, made by makeSpinningCoin with `name`, `scale`, `machine`.
void registerCoinTemplates(Resources& resources, CoinPath path, const char* name, float scale,
                           std::shared_ptr<const AnimatorController> (*machine)());
/// The registered coins under `path`, lowest tier first; missing ones are left out.
std::vector<const Template*> coinTemplates(const Resources& resources, CoinPath path);

class ChanceCoinPop : public StateBehaviour {
  public:
    Vec3 startPos, targetScale;
    /// An empty object marking where the pop ends.
    Ref<GameObject> targetPosObj;
    float dur = 0; ///< seconds

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;

  private:
    /// The coin hops up on its way out and lands on its spot (the middle of a fan hops highest),
    /// so a burst springs up like a fountain.
    float hop_ = 0;
};

class ChanceCoinCollect : public StateBehaviour {
  public:
    Vec3 startPos, targetPos, startScale;
    float dur = 0; ///< seconds

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;

  private:
    /// The coin swings out of the straight line on its way (none at either end), so a burst
    /// streams into the counter along a curve; this is its sideways direction and reach.
    Vec3 arc_;
    bool paid_ = false;
    /// Pays the coin into the level's coins, once.
    void pay(Animator& a);
};

/// Falls out of the picture at 50 units per second. A coin that has no camera to fly towards
/// pays at once and falls.
class ChanceCoinDrop : public StateBehaviour {
  public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

std::shared_ptr<const AnimatorController> chanceCoinController();

namespace chance_coins {
/// Resource path of the burst coin of `tier`.
std::string path(int tier);
/// Registers one burst coin per reward tier.
void registerTemplates(Resources& resources);
/// The registered burst coins, lowest tier first; missing ones are left out.
std::vector<const Template*> templates(const Resources& resources);
} // namespace chance_coins

} // namespace bb
