/*
 * Turns a hit on a bonus block into a wobble and a burst of coins. A poke fires the cube's
 * animator, then either flags a bonus level or has GenerateCoins choose three reward tiers, plan
 * the burst and make the coins, which the poke sets popping and adds to the level's list. The
 * burst works through the shared `bb`, set in Start, so it yields nothing before a block has
 * started. The wobble runs separately, in a state behaviour of the cube's animator.
 */
#include "game/objects/bonus_block.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "game/ball/ball_script.h"
#include "game/economy/chance_coin.h"
#include "game/economy/economy_keys.h"
#include "game/levels/level_context.h"
#include "game/objects/world_label.h"
#include "game/objects/level_looks.h"
#include "game/objects/object_keys.h"
#include "game/records/game_data.h"
#include "game/rules/coin_burst.h"
#include "game/rules/coin_number_handler.h"
#include "game/rules/level_reward.h"

namespace bb {

Ref<BonusBlock> BonusBlock::bb;

namespace {

constexpr float kFaceZ = -2.52f;     // just in front of the cube's face (5 deep at scale 2.5)
constexpr float kLabelWidth = 4.8f;  // world units
constexpr float kLabelHeight = 1.8f; // world units per unit of the cube's vertical scale
constexpr float kEntryDepth = 1.75f; // each larger reward entry comes this much nearer the viewer
constexpr int kJackpotCoins = 99;     // from this base value on the label reads "SSS" in red
const Color kJackpotRed = Color::rgb8(255, 0, 0);

// One coin's worth at reward tier `tier`.
mpz_class tierWorth(size_t tier) {
    // Tier 0 is worth 1 and each further tier multiplies by the ratio. Big integers are used
    // because such powers can outgrow the built-in types.
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), LevelReward::kTierRatio, tier);
    return r;
}

// The default set: the three largest tiers of the block's own templates.
std::array<BonusBlock::Reward, 3> defaultRewards(const std::vector<const Template*>& t) {
    // Needs at least three templates, which GenerateCoins checks first: the size is unsigned, so n
    // - 3 would wrap round to a huge index. Six templates give tiers 3, 4 and 5.
    size_t n = t.size();
    return {BonusBlock::Reward{tierWorth(n - 3), t[n - 3]}, BonusBlock::Reward{tierWorth(n - 2), t[n - 2]},
            BonusBlock::Reward{tierWorth(n - 1), t[n - 1]}};
}

// The controller's tiers take over; a set of three of them fits `total` unless it is too large.
void takeControllerTiers(BonusBlock& block, const mpz_class& total, std::array<BonusBlock::Reward, 3>& set) {
    LevelContext& level = LevelContext::of(block.scene());
    if (level.levelReward.rewardTemplates.size() < 3) {
        logWarning("no controller coin tiers; the burst keeps the block's own");
        return;
    }
    // Replaces the block's own list for good, so later bursts start from the controller's
    // templates as well.
    block.rewardTemplates = level.levelReward.rewardTemplates;
    const std::vector<mpz_class>& all = level.levelReward.GetRewardAmounts();
    // Cut to the shorter of the two lists, so an index into the amounts is also valid for the
    // templates.
    std::vector<mpz_class> amounts(all.begin(),
                                   all.begin() + long(std::min(all.size(), block.rewardTemplates.size())));
    // Without a fitting set of tiers, the default set passed in stays as it was.
    if (std::optional<std::array<int, 3>> tiers = burstTiers(total, amounts))
        for (size_t k = 0; k < 3; ++k) {
            size_t tier = size_t((*tiers)[k]);
            set[k] = {amounts[tier], block.rewardTemplates[tier]};
        }
}

GameObject* makeCoin(Scene& scene, const BonusBlock::Reward& reward, Vec3 at, const BurstCoin& plan) {
    if (!reward.generationTemplate) return nullptr;
    GameObject* coin = scene.instantiate(*reward.generationTemplate);
    if (!coin) return nullptr;
    coin->transform().setPosition(at);
    if (Animator* a = coin->getComponent<Animator>()) {
        a->setFloat(coin_param::spread, plan.spread);
        // The animator only takes a float, which cannot hold large worths exactly, so the exact
        // number goes to the BigIntHolder below.
        a->setFloat(coin_param::worth, float(plan.worth.get_d()));
        if (BigIntHolder* holder = a->getBehaviour<BigIntHolder>()) {
            holder->value = plan.remainder;
            holder->exactWorth = plan.worth;
        }
    }
    return coin;
}

// Gold sparks where the stick bursts the block.
void sparkle(Scene& scene, Vec3 at) {
    GameObject& go = scene.createObject("burstSparks");
    go.transform().setPosition(at);
    auto& ps = go.addComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.1f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 36}};
    ps.startLifetime = {0.4f, 0.9f};
    ps.startSpeed = {6, 13};
    ps.startSize = {0.15f, 0.4f};
    ps.endSizeScale = 0.2f;
    ps.startColorA = Color::rgb8(255, 240, 120);
    ps.startColorB = Color::rgb8(255, 160, 0);
    ps.gravity = 0.8f;
    ps.drag = 1.2f;
    ps.shape = EmitShape::Sphere;
    ps.shapeRadius = 0.5f;
    auto m = Material::create(Color::white(), "burstSparks");
    m->unlit = true;
    m->transparent = true;
    ps.material = m;
    // The longest spark lives 0.9 and all start at once, so removal after 2 cuts none short.
    scene.destroy(go, 2);
}

// Where the stick went in: level with the ball, on the block's face.
Vec3 sparkSpot(const BonusBlock& block) {
    Vec3 at = block.transform().position() + Vec3{0, 0, kFaceZ};
    // Without a ball the sparks start at the middle of the block's face.
    if (BallScript* ball = BallScript::ball.get()) {
        at.x = ball->transform().position().x;
        at.y = ball->transform().position().y;
    }
    return at;
}

std::shared_ptr<const AnimatorController> cubeController() {
    // Built on first use and then shared by the cubes, hence const.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("bonusCube");
        m->addTrigger(bonus_cube_param::hit);
        AnimatorLayer& l = m->addLayer(bonus_cube_state::layer);
        AnimatorState& idle = l.addState(bonus_cube_state::idle);
        AnimatorState& hit = l.addState(bonus_cube_state::hit, 0.45f).addBehaviour<BonusBlockHit>();
        l.addTransition(idle, hit).whenTrigger(bonus_cube_param::hit);
        // Returns to idle by itself after one full pass of the hit state, ready for the next
        // trigger.
        l.addTransition(hit, idle).exitTime(1);
        return m;
    }();
    return c;
}

} // namespace

// ---------------------------------------------------------------- the block

void BonusBlock::Awake() {
    // Templates set beforehand are kept; only an empty list is filled.
    if (rewardTemplates.empty()) rewardTemplates = chance_coins::templates(engine().resources());
}

void BonusBlock::Start() {
    // The last block to start wins: GenerateCoins is static and takes its templates and scene from
    // this one, whichever block was poked.
    bb = this;
    if (GameObject* c = cube.get())
        if (auto* r = c->getComponent<MeshRenderer>()) r->tint = blockColor;
    // Must come before paintLabel, which shows this value; a poke pays out the same one.
    numCoinsBigInt = CoinNumberHandler::GenerateCoinAmount(numCoins).coinAmount;
    paintLabel();
}

std::string BonusBlock::labelText(int numCoins, const mpz_class& value) {
    // Decided by the base count, not by the worked-out value: 98 still shows an amount, 99 shows
    // "SSS".
    if (numCoins >= kJackpotCoins) return "SSS";
    return CoinNumberHandler::AbbreviateCoinValue(value).coinText;
}

void BonusBlock::paintLabel() {
    GameObject* label = txt.get();
    if (!label || engine().headless()) return; // a picture only
    // The label grows with the cube: a vertical scale of 2.5 makes it 4.5 high.
    float height = cube ? cube->transform().localScale().y : 1;
    Color ink = numCoins >= kJackpotCoins ? kJackpotRed : Color::white();
    Scene& s = scene();
    showWorldLabel(*label, [&s]() -> FontLibrary& { return s.system<UiSystem>().fonts(); },
                   labelText(numCoins, numCoinsBigInt), ink, {kLabelWidth, kLabelHeight * height});
}

// ---------------------------------------------------------------- the burst

std::vector<Ref<GameObject>> BonusBlock::GenerateCoins(Transform*, Vec3 position, const mpz_class& totalValue,
                                                       bool spreadEvenly) {
    BonusBlock* block = bb.get();
    // Three is the least that defaultRewards can index, so this check must stay ahead of it.
    if (!block || block->rewardTemplates.size() < 3) {
        logError("a coin burst needs a bonus block with three coin templates");
        return {};
    }
    std::array<Reward, 3> set = defaultRewards(block->rewardTemplates);
    // May overwrite the defaults, so it has to run before the amounts are copied out of the set.
    takeControllerTiers(*block, totalValue, set);
    // Kept in the same order as `set`, because a plan's entry number is used to index the set.
    std::array<mpz_class, 3> amounts = {set[0].generationAmount, set[1].generationAmount,
                                        set[2].generationAmount};
    std::vector<Ref<GameObject>> coins;
    for (const BurstCoin& plan : planCoinBurst(totalValue, amounts, spreadEvenly)) {
        // Entry 0 stays at the given depth, while entry 2 comes 3.5 units nearer, so larger
        // rewards are not hidden behind smaller ones.
        Vec3 at{position.x, position.y, position.z - kEntryDepth * float(plan.entry)};
        if (GameObject* coin = makeCoin(block->scene(), set[size_t(plan.entry)], at, plan))
            coins.emplace_back(coin);
    }
    return coins;
}

std::vector<Ref<GameObject>> BonusBlock::GenerateCoins(Transform* coinParent, Vec3 position, int numCoins,
                                                       bool spreadEvenly) {
    return GenerateCoins(coinParent, position, mpz_class(numCoins), spreadEvenly);
}

int pokeBonusBlock(GameObject& collider) {
    // The wobble is triggered before the block is looked up, so a cube without a BonusBlock parent
    // still reacts but pays nothing.
    if (auto* a = collider.getComponent<Animator>()) a->setTrigger(bonus_cube_param::hit);
    LevelContext& level = LevelContext::of(collider.scene());
    Transform* parent = collider.transform().parent();
    BonusBlock* block = parent ? parent->gameObject().getComponent<BonusBlock>() : nullptr;
    if (!block) return 0;
    level.lastPokedObj = &block->gameObject();
    // Going to a bonus level replaces the payout. The flag raised here is read by
    // Tower::GenerateRandomTower when it makes a level.
    if (block->isBonusLevel && level.cohort == "BonusLevelFromPoke") {
        GameData::data.goToBonusLevel = true;
        return 0;
    }
    Vec3 at = block->transform().position();
    std::vector<Ref<GameObject>> coins = BonusBlock::GenerateCoins(parent, at, block->numCoinsBigInt, false);
    for (const Ref<GameObject>& coin : coins) {
        // GenerateCoins leaves out coins it could not make, so the references are used without a
        // check.
        if (Animator* a = coin->getComponent<Animator>()) a->setTrigger(coin_param::pop);
        level.coins.push_back(coin);
    }
    if (!coins.empty()) sparkle(collider.scene(), sparkSpot(*block));
    return int(coins.size());
}

// ---------------------------------------------------------------- the look

namespace {
// The whole block wobbles, label and all; the cube alone when it stands by itself.
Transform& wobbling(Animator& a) {
    Transform* block = a.transform().parent();
    return block ? *block : a.transform();
}
} // namespace

void BonusBlockHit::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    // Each update scales from this saved size and not from the current one, so the wobble does not
    // build up from frame to frame.
    rest_ = wobbling(a).localScale();
}

void BonusBlockHit::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    // Time past the end counts as 1, where the wobble is zero.
    float t = std::clamp(s.normalizedTime, 0.0f, 1.0f);
    // A damped wobble: wide and flat first, then tall, settling back.
    float w = std::sin(t * 2 * kPi) * (1 - t) * 0.18f;
    // A quarter of the way in, w is 0.135: the block is 13.5% wider and as much lower. At three
    // quarters it is -0.045, slightly narrow and tall.
    wobbling(a).setLocalScale({rest_.x * (1 + w), rest_.y * (1 - w), rest_.z * (1 + w)});
}

// Puts back the exact size from before the hit, even when the state ends in mid-wobble.
void BonusBlockHit::OnStateExit(Animator& a, const AnimatorStateInfo&, int) {
    wobbling(a).setLocalScale(rest_);
}

void buildBonusBlock(GameObject& go) {
    auto& bonus = go.addComponent<BonusBlock>();
    Scene& s = go.scene();
    // Must be a direct child of the block: pokeBonusBlock looks for the BonusBlock on the
    // collider's parent, and the wobble scales that parent.
    GameObject& cube = s.createObject("cube", &go.transform());
    cube.setLayer(go.layer());
    cube.addComponent<BoxCollider>(Vec3{2, 2, 2});
    draw(cube, LevelLook::BonusCube);
    cube.addComponent<Animator>(cubeController());
    bonus.cube = &cube;
    GameObject& label = s.createObject("txt", &go.transform());
    label.setLayer(go.layer());
    label.transform().setLocalPosition({0, 0, kFaceZ});
    // Start tints the cube and paints the label through these two references, so both must be set
    // before it runs.
    bonus.txt = &label;
}

} // namespace bb
