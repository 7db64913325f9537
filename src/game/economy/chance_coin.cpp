/*
 * Makes the coins of a burst from templates, one per reward tier, and runs each through a state
 * machine: out to a spot near its start, on to the counter, and there into
 * `GameData::data.levelCoins`. Spread and offset have to be set before the pop trigger fires,
 * since the pop state reads them once on entry. The pop behaviour fires the collect trigger when
 * its time is up. The collect behaviour pays and reports the arrival to the scene's RewardStage,
 * which also supplies the random numbers and the counter's position.
 */
#include "game/economy/chance_coin.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/economy/economy_keys.h"
#include "game/economy/reward_stage.h"
#include "game/objects/level_looks.h"
#include "game/objects/level_templates.h"
#include "game/records/game_data.h"
#include "game/rules/level_reward.h"

namespace bb {

namespace {

constexpr float kCoinScale = 1.2f;
constexpr float kArcReach = 0.2f; // of the flight's length, at its middle
constexpr float kHop = 1.6f;      // units the middle coin of a fan jumps up as it pops
constexpr float kDropSpeed = 50;  // units per second a falling coin drops

float uniform(Animator& a, float min, float max) {
    return a.scene().system<RewardStage>().randomRange(min, max);
}

} // namespace

// Scaling by the frame's length keeps the spin even at any frame rate: a frame of 1/60 s turns the
// coin by 8 degrees.
void SpinningCoin::Update() { transform().rotate(Vec3::up(), kSpin * engine().time().deltaTime); }

GameObject& makeSpinningCoin(Scene& s, const char* name, int tier, float scale,
                             std::shared_ptr<const AnimatorController> machine) {
    GameObject& go = s.createObject(name);
    go.setLayer(level_templates::kIgnorePokeLayer);
    go.transform().setLocalScale(Vec3::one() * scale);
    // Relies on the coin looks standing in tier order from Coin0 on: tier 2 is drawn with the look
    // two places after Coin0.
    draw(go, LevelLook(int(LevelLook::Coin0) + tier));
    go.addComponent<SpinningCoin>();
    go.addComponent<Animator>(std::move(machine));
    return go;
}

// ---------------------------------------------------------------- amounts

mpz_class BigIntHolder::payout(float worth) const {
    if (value != 0) return value;
    // Both sides are compared as floats, so an exact worth of 244140625 still matches a "worth" of
    // 244140624 and is paid in full. If "worth" has since been set to 10, the match fails and 10
    // is paid.
    if (exactWorth != 0 && float(exactWorth.get_d()) == worth) return exactWorth;
    return mpz_class(std::trunc(double(worth)));
}

mpz_class coinPayout(Animator& a) {
    const BigIntHolder* holder = a.getBehaviour<BigIntHolder>();
    float worth = a.getFloat(coin_param::worth);
    return holder ? holder->payout(worth) : mpz_class(std::trunc(double(worth)));
}

// Squares the share of time gone: 0.3 s into a 0.6 s flight the coin has covered a quarter of the
// way. The cap makes the last step exactly 1, which the caller tests for. `duration` must be above
// zero.
float collectProgress(float elapsed, float duration) {
    float r = elapsed / duration;
    return std::min(r * r, 1.0f);
}

// ---------------------------------------------------------------- pop

void ChanceCoinPop::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    Transform& t = a.transform();
    startPos = t.position();
    // Only the height comes from the ball; x and z stay the coin's own.
    if (BallScript* ball = BallScript::ball.get()) startPos.y = ball->transform().position().y;
    float o = a.getFloat(coin_param::offsetX), s = a.getFloat(coin_param::spread);
    float r1 = uniform(a, o + 5, o + 6.5f);
    float r2 = uniform(a, o + 5, o + 6.5f);
    GameObject& target = a.scene().createObject("coinTarget");
    // The spread is an angle in radians: 0 puts the spot along positive x, a quarter turn puts it
    // towards negative z. The two radii are drawn separately, each from 5 to 6.5 with no offset,
    // so the coins do not land on one clean curve.
    target.transform().setPosition(startPos + Vec3{r1 * std::cos(s), 0, -r2 * std::sin(s)});
    targetPosObj = &target;
    dur = uniform(a, 0.5f, 0.8f);
    // A coin at a quarter turn hops the full 1.6 units, one at either end of the half circle only
    // 0.8.
    hop_ = kHop * (0.5f + 0.5f * std::sin(s));
    // The full size has to be read before the scale is zeroed, because the pop grows the coin back
    // to it.
    targetScale = t.localScale();
    t.setLocalScale(Vec3::zero());
}

void ChanceCoinPop::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    // `q` is the share of the time left, and its fourth power makes the coin shoot out and then
    // settle: at half time `e` is already 1 - 0.0625 = 0.9375.
    float q = std::max(1 - s.normalizedTime / dur, 0.0f);
    // The rest of the method still runs on this last update, so the coin stands on its spot when
    // the collect state reads its starting position.
    if (q <= 0) a.setTrigger(coin_param::collect);
    float e = 1 - q * q * q * q;
    Vec3 target = targetPosObj ? targetPosObj->transform().position() : startPos;
    float k = std::clamp(e, 0.0f, 1.0f);
    a.transform().setPosition(startPos + (target - startPos) * k + Vec3{0, hop_ * std::sin(kPi * k), 0});
    a.transform().setLocalScale(targetScale * e);
}

// ---------------------------------------------------------------- collect

void ChanceCoinCollect::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    Transform& t = a.transform();
    startPos = t.position();
    startScale = t.localScale();
    paid_ = false;
    const Camera* camera = Camera::main();
    if (!camera) {
        // Nowhere to fly to: the coin pays now and falls away.
        pay(a);
        a.setTrigger(coin_param::drop);
        return;
    }
    // Taken once on entry, so the flight does not follow a camera that moves later.
    targetPos = a.scene().system<RewardStage>().counterTarget(*camera);
    dur = uniform(a, 0.3f, 0.6f);
    Vec3 flight = targetPos - startPos;
    // The bend is at right angles to both the flight and the view, so it shows on screen. A flight
    // straight along the view gives a cross product near zero, which has no usable direction, and
    // goes without a bend. A flight of 20 units swings out by at most 4, at its middle.
    Vec3 side = cross(flight, camera->transform().forward());
    arc_ = side.sqrMagnitude() > 1e-8f ? side.normalized() * (kArcReach * flight.magnitude()) : Vec3::zero();
}

void ChanceCoinCollect::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    // Also stops a coin that paid on entry for want of a camera; no target was worked out for it,
    // so it must not be moved here.
    if (paid_) return;
    float m = collectProgress(s.normalizedTime, dur);
    Transform& t = a.transform();
    t.setPosition(startPos + (targetPos - startPos) * m + arc_ * std::sin(kPi * m));
    t.setLocalScale(startScale * (1 - kCollectShrink * m));
    if (m < 1) return;
    pay(a);
    a.gameObject().setActive(false);
}

// The payout has to be read before the holder's value is zeroed, and added before `coinArrived`,
// because the counter's pop writes its text from `levelCoins`.
void ChanceCoinCollect::pay(Animator& a) {
    paid_ = true;
    GameData::data.levelCoins += coinPayout(a);
    if (BigIntHolder* holder = a.getBehaviour<BigIntHolder>()) holder->value = 0;
    a.scene().system<RewardStage>().coinArrived(a.engine().time().time);
}

// ---------------------------------------------------------------- falling

void ChanceCoinDrop::OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) {
    Transform& t = a.transform();
    Vec3 p = t.position();
    t.setPosition({p.x, p.y - kDropSpeed * a.engine().time().deltaTime, p.z});
}

// ---------------------------------------------------------------- the coin

void registerCoinTemplates(Resources& resources, CoinPath path, const char* name, float scale,
                           std::shared_ptr<const AnimatorController> (*machine)()) {
    // `machine` is kept as a function and called when a coin is made, so registering a template
    // builds no controller.
    for (int tier = 0; tier < LevelReward::kTierCount; ++tier)
        resources.addTemplate(path(tier), {name, [tier, name, scale, machine](Scene& s) -> GameObject& {
                                               return makeSpinningCoin(s, name, tier, scale, machine());
                                           }});
}

// A position in the result equals the tier only while no template is missing: without tier 1,
// position 1 holds tier 2.
std::vector<const Template*> coinTemplates(const Resources& resources, CoinPath path) {
    std::vector<const Template*> out;
    for (int tier = 0; tier < LevelReward::kTierCount; ++tier)
        if (const Template* t = resources.findTemplate(path(tier))) out.push_back(t);
    return out;
}

// Built on the first call and shared by the coins after that; it is const, and a coin's own
// progress lives in its Animator and behaviours.
std::shared_ptr<const AnimatorController> chanceCoinController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("chanceCoin");
        for (const char* f : {coin_param::spread, coin_param::worth, coin_param::offsetX, coin_param::offsetY})
            m->addFloat(f);
        for (const char* t : {coin_param::pop, coin_param::collect, coin_param::drop})
            m->addTrigger(t);
        AnimatorLayer& l = m->addLayer(coin_state::layer);
        AnimatorState& rest = l.addState(coin_state::rest).addBehaviour<BigIntHolder>();
        AnimatorState& pop = l.addState(coin_state::pop).addBehaviour<ChanceCoinPop>();
        AnimatorState& collect = l.addState(coin_state::collect).addBehaviour<ChanceCoinCollect>();
        AnimatorState& falling = l.addState(coin_state::falling).addBehaviour<ChanceCoinDrop>();
        l.addTransition(rest, pop).whenTrigger(coin_param::pop);
        l.addTransition(rest, collect).whenTrigger(coin_param::collect);
        l.addTransition(pop, collect).whenTrigger(coin_param::collect);
        l.addTransition(collect, falling).whenTrigger(coin_param::drop);
        return m;
    }();
    return c;
}

namespace chance_coins {

std::string path(int tier) { return "Rewards/chanceCoin" + std::to_string(tier); }

void registerTemplates(Resources& resources) {
    registerCoinTemplates(resources, path, "ChanceCoin", kCoinScale, chanceCoinController);
}

std::vector<const Template*> templates(const Resources& resources) { return coinTemplates(resources, path); }

} // namespace chance_coins

} // namespace bb
