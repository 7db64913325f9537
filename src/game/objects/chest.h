#pragma once
// The treasure chest at the top of a chest level: its lid opens on the bool "Open", and the
// opening state lets the chest coins out one by one; each coin rises, shrinks and pays the
// current tier's worth into the level's coins.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/vec.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;
class Resources;

namespace chest {
/// Seconds between two coins leaving the chest.
inline constexpr float kReleaseGap = 0.1f;
/// How far (units) a coin rises out of the chest.
inline constexpr float kRise = 10;
} // namespace chest

/// On the chest's opening state: lets one coin out per frame, coin k no earlier than 0.1 k s.
class ChestOpen : public StateBehaviour {
public:
    int curCoin = 0;
    float startTime = 0;
    float finishTime = 0;
    bool finished = false;
    /// The coins inside, in release order; the level's `chestCoins` (set by the scene).
    static std::function<const std::vector<Ref<GameObject>>&()> coins;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// On a chest coin's appearing state (entered when the coin is activated).
class ChestCoinAppear : public StateBehaviour {
public:
    Vec3 target, vel, scaleVel;

    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;

private:
    void pay(Animator& g);
};

/// Lifts the lid (its child "lid") while the chest stands open.
class ChestLidLook : public StateBehaviour {
public:
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// The chest's machine: closed (entry) --"Open" true--> open (ChestOpen, ChestLidLook).
std::shared_ptr<const AnimatorController> chestController();
/// A chest coin's machine: appear (ChestCoinAppear, 1 s) --exit--> done.
std::shared_ptr<const AnimatorController> chestCoinController();

/// Registers the chest and the chest coin (which is made inactive) under `chestPath` and
/// `coinPath`.
void registerChestTemplates(Resources& r, const std::string& chestPath, const std::string& coinPath);

} // namespace bb
