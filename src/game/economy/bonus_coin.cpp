/*
 * Animates a bonus coin with two state behaviours and builds the state machine that joins them.
 * The pop grows the coin while it moves away from its starting point, then fires the trigger for
 * the collect state. That state flies the coin to the counter, adds its payout to the level's
 * coins, reports the arrival and switches the object off. Both behaviours draw their random
 * numbers from the scene's RewardStage.
 */
#include "game/economy/bonus_coin.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/economy/chance_coin.h"
#include "game/economy/economy_keys.h"
#include "game/economy/reward_stage.h"
#include "game/records/game_data.h"
#include "game/rules/level_reward.h"

namespace bb {

namespace {

// Smaller than the bonus column's coins: the shower bursts right in front of the camera.
constexpr float kCoinScale = 0.7f;

Random& randomOf(Animator& a) { return a.scene().system<RewardStage>().random(); }

} // namespace

// ---------------------------------------------------------------- pop

void BonusCoinPop::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    Transform& t = a.transform();
    Random& random = randomOf(a);
    startPos = t.position();
    // The shower bursts upward and sideways, never into the ground below the crates.
    Vec3 direction = random.onUnitSphere();
    // Mirrors a downward direction instead of drawing again: a y of -0.6 becomes 0.6 and the
    // vector keeps its length of 1, so the distance stays within the range drawn below.
    direction.y = std::abs(direction.y);
    targetPos = startPos + direction * random.range(3.0f, 5.0f);
    dur = random.range(0.5f, 0.8f);
    // Has to be read before the next line zeroes the scale, because each later size is a multiple
    // of it.
    startSize = t.localScale();
    t.setLocalScale(Vec3::zero());
}

// q falls from 1 to 0 over the pop, and 1 - q^4 makes the coin start fast and settle gently. With
// dur 0.5 and a normalizedTime of 0.25, q is 0.5 and e is 0.9375. Once q is negative, e stays at
// 1, so the coin rests at full size on its target while the collect trigger is set.
void BonusCoinPop::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    float q = 1 - s.normalizedTime / dur;
    float e = 1;
    if (q < 0) a.setTrigger(coin_param::collect);
    else e = 1 - q * q * q * q;
    a.transform().setPosition(startPos + (targetPos - startPos) * std::clamp(e, 0.0f, 1.0f));
    a.transform().setLocalScale(startSize * e);
}

// ---------------------------------------------------------------- collect

void BonusCoinCollect::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    Transform& t = a.transform();
    RewardStage& rewards = a.scene().system<RewardStage>();
    startPos = t.position();
    startSize = t.localScale();
    paid_ = false;
    // Without a camera the coin stays where it is and pays when its flight time is up.
    const Camera* camera = Camera::main();
    targetPos = camera ? rewards.counterTarget(*camera) : startPos;
    dur = rewards.random().range(0.3f, 0.6f);
}

void BonusCoinCollect::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    if (paid_) return;
    float m = collectProgress(s.normalizedTime, dur);
    Transform& t = a.transform();
    t.setPosition(startPos + (targetPos - startPos) * m);
    t.setLocalScale(startSize * (1 - kCollectShrink * m));
    if (m < 1) return;
    // Latched before paying, so a further update of this state cannot add the payout twice.
    paid_ = true;
    GameData::data.levelCoins += coinPayout(a);
    a.scene().system<RewardStage>().coinArrived(a.engine().time().time);
    a.gameObject().setActive(false);
}

// ---------------------------------------------------------------- the coin

std::shared_ptr<const AnimatorController> bonusCoinController() {
    // Built on the first call and then shared by later callers, which is why it is handed out as
    // const.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("bonusCoin");
        m->addFloat(coin_param::worth);
        m->addTrigger(coin_param::pop);
        m->addTrigger(coin_param::collect);
        AnimatorLayer& l = m->addLayer(coin_state::layer);
        // The rest state keeps the coin's exact worth: large tiers do not fit a float.
        AnimatorState& rest = l.addState(coin_state::rest).addBehaviour<BigIntHolder>();
        AnimatorState& pop = l.addState(coin_state::pop).addBehaviour<BonusCoinPop>();
        AnimatorState& collect = l.addState(coin_state::collect).addBehaviour<BonusCoinCollect>();
        l.addTransition(rest, pop).whenTrigger(coin_param::pop);
        l.addTransition(pop, collect).whenTrigger(coin_param::collect);
        return m;
    }();
    return c;
}

namespace bonus_coins {

// Tier 3 gives "Rewards/bonusCoin3". Registration and lookup both receive this function, so their
// paths cannot drift apart.
std::string path(int tier) { return "Rewards/bonusCoin" + std::to_string(tier); }

void registerTemplates(Resources& resources) {
    registerCoinTemplates(resources, path, "BonusCoin", kCoinScale, bonusCoinController);
}

std::vector<const Template*> templates(const Resources& resources) { return coinTemplates(resources, path); }

} // namespace bonus_coins

} // namespace bb
