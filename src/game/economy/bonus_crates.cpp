/*
 * Runs the ring of crates from its setup to the move to the next level. Start creates the coins
 * inactive and sets each crate on the wave, and Update turns the ring and carries the wave on. The
 * first hit() shrinks the crates, reveals a skin or frees the coins, and starts the routine that
 * later banks the coins and advances. Crates, coins and the skin holder are held through Ref and
 * tested before use, so ones that have gone are skipped.
 */
#include "game/economy/bonus_crates.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/economy/bonus_coin.h"
#include "game/economy/bonus_rewards.h"
#include "game/economy/chance_coin.h"
#include "game/economy/economy_keys.h"
#include "game/economy/reward_stage.h"
#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"
#include "game/records/game_data.h"
#include "game/rules/level_reward.h"

namespace bb {

namespace {

constexpr float kWaveSpeed = 1.5f;   // radians per second
constexpr float kWavePhase = 0.15f;  // radians from one crate to the next

// The first crate at t = 2 has a phase of 0.15 + 3 = 3.15 radians. Start takes the sine of this
// phase and Update the cosine, so both must use the same formula.
float wavePhase(size_t i, double t) { return kWavePhase * float(i + 1) + kWaveSpeed * float(t); }

Animator* machineOf(GameObject& crate) {
    Transform* parent = crate.transform().parent();
    return parent ? parent->gameObject().getComponent<Animator>() : nullptr;
}

} // namespace

void BonusCrateMovement::Start() {
    LevelReward reward;
    reward.bonusRewardTemplates = bonus_coins::templates(engine().resources());
    bonusCoinTemplate = reward.FetchBonusRewardTemplate();
    coinWorth_ = reward.GetCoinRewardValue(bonusCoinTemplate);
    coins.clear();
    if (!bonusCoinTemplate) logError("could not load from resources: " + bonus_coins::path(0));
    Random& random = scene().system<RewardStage>().random();
    // The bound is drawn afresh at every test, so the smaller counts are the more likely.
    for (int i = 0; bonusCoinTemplate && i < random.range(20, 40); ++i) {
        GameObject* coin = scene().instantiate(*bonusCoinTemplate, transform().position(), Quat::identity());
        if (!coin) break;
        coin->setActive(false);
        coins.push_back(coin);
    }
    double t = engine().time().time;
    restY_.clear();
    for (size_t i = 0; i < crates.size(); ++i) {
        GameObject* crate = crates[i].get();
        // An empty crate still adds an entry, which keeps restY_[i] matched to crates[i].
        restY_.push_back(crate ? crate->transform().localPosition().y : 0);
        if (!crate) continue;
        Vec3 p = crate->transform().localPosition();
        // Places the crate on the wave at the current time. Update only adds increments, so an
        // offset left here would persist.
        crate->transform().setLocalPosition({p.x, restY_[i] + kWaveHeight * std::sin(wavePhase(i, t)), p.z});
    }
}

void BonusCrateMovement::Update() {
    const float dt = engine().time().deltaTime;
    const double t = engine().time().time;
    transform().rotate(Vec3::up(), kTurnSpeed * dt);
    // The wave's rate of climb; it integrates to kWaveHeight * sin(phase) about each crate's rest.
    for (size_t i = 0; i < crates.size(); ++i) {
        GameObject* crate = crates[i].get();
        if (!crate) continue;
        Vec3 p = crate->transform().localPosition();
        // The derivative of 1.6 * sin(phase) over time is 1.6 * 1.5 * cos(phase), so a crate moves
        // at most 2.4 units per second.
        p.y += kWaveHeight * kWaveSpeed * std::cos(wavePhase(i, t)) * dt;
        crate->transform().setLocalPosition(p);
    }
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, kRingZ});
}

// hit_ latches on the first poke, so later ones neither pay again nor start a second routine. The
// box colliders of all live crates go off at once, not just that of the struck one.
void BonusCrateMovement::hit(GameObject& theCrate) {
    if (hit_) return;
    hit_ = true;
    for (const Ref<GameObject>& c : crates) {
        GameObject* crate = c.get();
        if (!crate) continue;
        if (auto* box = crate->getComponent<BoxCollider>()) box->setEnabled(false);
        if (Animator* machine = machineOf(*crate)) machine->setTrigger(bonus_crate_param::shrink);
    }
    Vec3 at = theCrate.transform().position();
    if (unlockSkin) revealSkin(at);
    else releaseCoins(at);
    startRoutine(nextLevelLater());
}

// The shop's hook runs even when there is no holder to show the skin, so the unlock does not
// depend on the presentation.
void BonusCrateMovement::revealSkin(Vec3 at) {
    if (unlockFromBonus) unlockFromBonus();
    if (GameObject* holder = skinHolder.get()) {
        holder->transform().setPosition(at);
        if (auto* show = holder->getComponent<Animator>()) show->setTrigger(skin_holder_param::show);
    }
}

// The coin is moved before its pop trigger is set, because the pop state takes its starting point
// from the position it finds. The worth is passed as a float parameter and, where the machine has
// a BigIntHolder, also exactly.
void BonusCrateMovement::releaseCoins(Vec3 at) {
    for (const Ref<GameObject>& c : coins) {
        GameObject* coin = c.get();
        if (!coin) continue;
        coin->transform().setPosition(at);
        coin->setActive(true);
        auto* machine = coin->getComponent<Animator>();
        if (!machine) continue;
        machine->setFloat(coin_param::worth, float(coinWorth_.get_d()));
        if (auto* holder = machine->getBehaviour<BigIntHolder>()) holder->exactWorth = coinWorth_;
        machine->setTrigger(coin_param::pop);
    }
}

Routine BonusCrateMovement::nextLevelLater() {
    co_await WaitForSeconds{kNextLevelDelay};
    nextLevel();
}

// Banks first, so the coins are in the record before the flow moves on. Without a LevelFlow the
// coins are still banked and the scene stays.
void BonusCrateMovement::nextLevel() {
    bankLevelCoins(GameData::data);
    if (LevelFlow* flow = LevelContext::of(scene()).flow) flow->next();
}

// ---------------------------------------------------------------- shrinking

void ShrinkCrate::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    startSz = a.transform().localScale().x;
}

void ShrinkCrate::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    // The factor 2 brings the scale to zero at a normalizedTime of 0.5, which is 0.4 s into the
    // 0.8 s state. The clamp stops it from turning negative afterwards.
    a.transform().setLocalScale(Vec3::one() * (startSz * (1 - std::clamp(2 * s.normalizedTime, 0.0f, 1.0f))));
}

std::shared_ptr<const AnimatorController> bonusCrateController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("bonusCrate");
        m->addTrigger(bonus_crate_param::shrink);
        AnimatorLayer& l = m->addLayer(bonus_crate_state::layer);
        AnimatorState& idle = l.addState(bonus_crate_state::idle);
        AnimatorState& shrink = l.addState(bonus_crate_state::shrink, 0.8f).addBehaviour<ShrinkCrate>();
        l.addTransition(idle, shrink).whenTrigger(bonus_crate_param::shrink);
        return m;
    }();
    return c;
}

} // namespace bb
