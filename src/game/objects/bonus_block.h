#pragma once
// One block of the coin column above the goal. It shows its coin amount at the current level
// ("SSS" in red on the biggest ones), and the level's last poke bursts it into coins.
#include <array>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/anim/state_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;
class Transform;
struct Template;

class BonusBlock : public Behaviour {
  public:
    /// The most recently started block; bursts read its coin templates.
    static Ref<BonusBlock> bb;

    /// The visible cube; its vertical scale is the block's height.
    Ref<GameObject> cube;
    /// The amount painted on the front face.
    Ref<GameObject> txt;
    Color blockColor;
    /// Burst coins by reward tier (at least three); the first burst replaces them with the
    /// controller's.
    std::vector<const Template*> rewardTemplates;
    /// Base coin value, and the value at the current level (set on the first frame).
    int numCoins = 0;
    mpz_class numCoinsBigInt = 0;
    /// With the cohort "BonusLevelFromPoke" the last poke on this block leads to the bonus level.
    bool isBonusLevel = false;

    struct Reward {
        mpz_class generationAmount; ///< one coin's worth
        const Template* generationTemplate = nullptr;
    };

    void Awake() override;
    void Start() override;

    /// The label's text: the abbreviated value, or "SSS" from a base value of 99 on.
    static std::string labelText(int numCoins, const mpz_class& value);

    /// Makes the coins that pay `totalValue` at `position`, at the top of the scene (`coinParent`
    /// is not used), each resting until its caller fires "pop". At most 25 coins; with
    /// `spreadEvenly` they fly out all around instead of in a fan toward the viewer.
    static std::vector<Ref<GameObject>> GenerateCoins(Transform* coinParent, Vec3 position,
                                                      const mpz_class& totalValue, bool spreadEvenly);
    static std::vector<Ref<GameObject>> GenerateCoins(Transform* coinParent, Vec3 position, int numCoins,
                                                      bool spreadEvenly);

  private:
    void paintLabel();
};

/// The cube's hit: a squash and stretch when the last poke lands.
class BonusBlockHit : public StateBehaviour {
  public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override;

  private:
    Vec3 rest_;
};

/// Builds a bonus block: the cube (collider, looks, hit animation) and its label.
void buildBonusBlock(GameObject& go);

/// The level's last poke struck `collider`: its hit animation plays, and when it belongs to a
/// bonus block the block becomes the controller's `lastPokedObj` and bursts into coins that pop
/// out and join the controller's `coins`. Returns how many coins were made.
int pokeBonusBlock(GameObject& collider);

} // namespace bb
