/*
 * Builds the chest and its coins from primitive shapes and runs each on its own animator machine.
 * Entering the chest's open state restarts the release; its updates swing the lid and activate the
 * waiting coins from the list that `coins` supplies. Activating a coin lets its own machine run,
 * which moves the coin and adds its worth to the level's total halfway through. The behaviours
 * find the children by the names the builders give them ("lid", "mesh"), so a name has to change
 * on both sides at once.
 */
#include "game/objects/chest.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/records/game_data.h"
#include "game/audio/haptic.h"
#include "game/economy/coin_text_appear.h"
#include "game/rules/level_reward.h"
#include "game/objects/level_looks.h"
#include "game/objects/object_keys.h"
#include "game/objects/worlds/world_kit.h"

namespace bb {

// While this is unset, the open state works on an empty list, so the chest opens and finishes
// without releasing a coin.
std::function<const std::vector<Ref<GameObject>>&()> ChestOpen::coins;

namespace {

// Smoothing times handed to smoothDamp, not exact durations: the coin eases toward its target
// height and size instead of arriving on a fixed frame.
constexpr float kCoinRiseTime = 0.5f, kCoinShrinkTime = 0.3f;
constexpr float kCoinEndScale = 0.5f;
// The coin pays halfway through its one-second state.
constexpr float kPayAt = 0.5f;
// The lid swings back this far (degrees) in this long (seconds).
constexpr float kLidOpen = -112, kLidTime = 0.35f;

// The chest's measures: the box below the lid, and the lid's height.
constexpr float kWidth = 3, kDepth = 2.3f, kBaseHeight = 1.5f, kLidHeight = 0.8f;

const Color kWood = Color::rgb8(150, 86, 42), kDarkWood = Color::rgb8(104, 56, 26);
const Color kGold = Color::rgb8(255, 200, 48), kInside = Color::rgb8(255, 226, 120);

// The box: planks, gold bands round it, a glowing heap of treasure just under the lid.
std::shared_ptr<Mesh> baseMesh() {
    using worlds::Part;
    auto box = [](Vec3 size) { return primitives::box(size); };
    std::vector<Part> parts = {
        {box({kWidth, kBaseHeight, kDepth}), kWood, {0, kBaseHeight / 2, 0}},
        {box({kWidth + 0.08f, 0.12f, kDepth + 0.08f}), kDarkWood, {0, 0.06f, 0}},
        {box({kWidth - 0.2f, 0.1f, kDepth - 0.2f}), kInside, {0, kBaseHeight - 0.02f, 0}},
    };
    for (float x : {-1.05f, 1.05f}) parts.push_back({box({0.22f, kBaseHeight + 0.02f, kDepth + 0.06f}), kGold, {x, kBaseHeight / 2, 0}});
    parts.push_back({box({0.5f, 0.6f, 0.1f}), kGold, {0, kBaseHeight - 0.35f, kDepth / 2 + 0.04f}});
    parts.push_back({box({0.14f, 0.22f, 0.12f}), kDarkWood, {0, kBaseHeight - 0.42f, kDepth / 2 + 0.08f}});
    return worlds::assemble(parts);
}

// The lid, hinged at its back edge (the origin): a rounded top over a rim, gold bands over it.
std::shared_ptr<Mesh> lidMesh() {
    using worlds::Part;
    // The lid turns about its own origin at the back edge, so its main pieces are centred half a
    // depth (1.15) forward of it, and the clasp sits at the full depth.
    const float r = kDepth / 2;
    std::vector<Part> parts = {
        {primitives::box({kWidth, kLidHeight * 0.45f, kDepth}), kWood, {0, kLidHeight * 0.22f, r}},
        {primitives::cylinder(r, kWidth, 12), kWood, {0, kLidHeight * 0.45f, r}, {1, 1, 0.55f}, {0, 0, 90}},
    };
    for (float x : {-1.05f, 1.05f})
        parts.push_back({primitives::cylinder(r + 0.04f, 0.22f, 12), kGold, {x, kLidHeight * 0.45f, r}, {1, 1, 0.58f}, {0, 0, 90}});
    parts.push_back({primitives::box({0.5f, 0.3f, 0.1f}), kGold, {0, 0.18f, kDepth + 0.04f}});
    return worlds::assemble(parts);
}

GameObject& buildChest(Scene& s) {
    GameObject& root = s.createObject("Chest");
    // The chest's origin is at the middle of its underside, so the collider, 1.5 + 0.8 = 2.3 high,
    // is centred at 1.15. It belongs to the root and keeps its shape when the lid swings.
    root.addComponent<BoxCollider>(Vec3{kWidth, kBaseHeight + kLidHeight, kDepth}, Vec3{0, (kBaseHeight + kLidHeight) / 2, 0});
    GameObject& base = s.createObject("base", &root.transform());
    auto& br = base.addComponent<MeshRenderer>();
    br.mesh = baseMesh();
    br.materials = {worlds::kitMaterial(worlds::Finish::Lit)};
    // The hinge runs along the back top edge; the front faces the ball (+z before the builder
    // turns the chest round).
    GameObject& lid = s.createObject("lid", &root.transform());
    lid.transform().setLocalPosition({0, kBaseHeight, -kDepth / 2});
    auto& lr = lid.addComponent<MeshRenderer>();
    lr.mesh = lidMesh();
    lr.materials = {worlds::kitMaterial(worlds::Finish::Lit)};
    GameObject& glow = s.createObject("sparkle", &root.transform());
    glow.transform().setLocalPosition({0, kBaseHeight, 0});
    ParticleSystem& ps = addBurst(glow, Color::rgb8(255, 240, 150), Color::rgb8(255, 170, 40), 50);
    ps.startSpeed = {3, 8};
    ps.gravity = 0.6f;
    root.addComponent<Animator>(chestController());
    return root;
}

GameObject& buildChestCoin(Scene& s) {
    GameObject& root = s.createObject("ChestCoin");
    root.setLayer(8); // the landing ray passes through coins
    // The visible coin is a child so that paying can hide it alone and leave the sparkle's
    // renderer untouched.
    GameObject& mesh = s.createObject("mesh", &root.transform());
    mesh.setLayer(8);
    draw(mesh, LevelLook::ChestCoin);
    GameObject& sparkle = s.createObject("sparkle", &root.transform());
    addBurst(sparkle, Color::rgb8(255, 236, 120), Color::white(), 14).startSpeed = {2, 5};
    root.addComponent<SphereCollider>(0.6f).setIsTrigger(true);
    root.addComponent<Animator>(chestCoinController());
    // Released one by one, so every chest coin starts inactive.
    root.setActive(false);
    return root;
}

} // namespace

void ChestOpen::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    // Progress is reset on entry, so a release counts its gaps from the moment this state begins.
    curCoin = 0;
    startTime = float(g.engine().time().time);
    finishTime = 0;
    finished = false;
    if (auto* ps = g.gameObject().getComponentInChildren<ParticleSystem>(true)) ps->play();
}

void ChestOpen::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    static const std::vector<Ref<GameObject>> none;
    // The list is fetched anew on each update and held by reference, which is why the fallback is
    // a static vector that outlives the call.
    const std::vector<Ref<GameObject>>& list = coins ? coins() : none;
    const float now = float(g.engine().time().time);
    if (curCoin < int(list.size())) {
        GameObject* coin = list[size_t(curCoin)].get();
        // A coin already out stops the release: chest coins are always created inactive.
        if (coin && !coin->activeSelf() && now - startTime > chest::kReleaseGap * float(curCoin)) {
            // The index moves on by one at most per update, so a slow frame delays the remaining
            // coins instead of releasing several together. Coin 3, for example, waits until more
            // than 0.3 s after the start.
            coin->setActive(true);
            ++curCoin;
        } else if (!coin) {
            ++curCoin; // destroyed meanwhile
        }
        // The closing wait below cannot begin before the index has passed the end of the list.
        return;
    }
    // Zero means that the end has not been noted yet. The first update after the last coin records
    // the time, and `finished` turns true once more than a second has gone by since then.
    if (finishTime == 0) finishTime = now;
    else if (now - finishTime > 1) finished = true;
}

void ChestCoinAppear::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    // The target is fixed from where the coin stands on entry, so a coin has to be placed before
    // it is activated.
    target = g.transform().position() + Vec3{0, chest::kRise, 0};
    // smoothDamp carries its speed from frame to frame in these two fields; clearing them makes
    // the coin start from rest.
    vel = scaleVel = Vec3{};
}

void ChestCoinAppear::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    Transform& t = g.transform();
    const float dt = g.engine().time().deltaTime;
    t.setPosition(smoothDamp(t.position(), target, vel, kCoinRiseTime, dt));
    t.setLocalScale(smoothDamp(t.localScale(), Vec3::one() * kCoinEndScale, scaleVel, kCoinShrinkTime, dt));
    t.rotate({0, 540 * dt, 0}, Space::World);
    // The state lasts one second, so payment comes on the first update after 0.5 s, while the coin
    // may still be rising.
    if (state.normalizedTime > kPayAt) pay(g);
}

void ChestCoinAppear::pay(Animator& g) {
    GameObject& coin = g.gameObject();
    // Only the mesh's renderer is switched off. Deactivating the whole coin would take the sparkle
    // started next with it.
    if (Transform* mesh = coin.transform().find("mesh"))
        if (auto* r = mesh->gameObject().getComponent<MeshRenderer>()) r->setEnabled(false);
    if (auto* ps = coin.getComponentInChildren<ParticleSystem>(true)) ps->play();
    if (auto* sphere = coin.getComponent<SphereCollider>()) sphere->setEnabled(false);
    LevelReward reward;
    // The tier is looked up at the moment of payment, so each coin pays what the reward table
    // gives then.
    GameData::data.levelCoins += reward.GetRewardAmounts()[size_t(reward.FetchRewardIndex())];
    CoinTextAppear::pop();
    // The time stays above the pay point for the rest of the state; with the animator off, no
    // further update comes to pay the coin again.
    g.setEnabled(false); // once
    Haptic(g.engine(), HapticImpact::Medium);
}

void ChestLidLook::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    Transform* lid = g.transform().find("lid");
    if (!lid) return;
    // The product is the time in seconds since the state began. Clamping the share to 1 holds the
    // lid at its final angle afterwards.
    float share = std::clamp(state.normalizedTime * state.length / kLidTime, 0.0f, 1.0f);
    // The cubic ease starts fast and settles gently: at 0.175 s the share is 0.5, eased 0.875, and
    // the lid stands at -98 of its -112 degrees.
    float eased = 1 - (1 - share) * (1 - share) * (1 - share);
    lid->setLocalEulerAngles({kLidOpen * eased, 0, 0});
}

std::shared_ptr<const AnimatorController> chestController() {
    // Built on the first call and shared by every chest; the static pointer keeps it alive.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("chest");
        m->addBool(chest_param::open);
        AnimatorLayer& l = m->addLayer(chest_state::layer);
        AnimatorState& closed = l.addState(chest_state::closed);
        AnimatorState& open =
            l.addState(chest_state::open).addBehaviour<ChestOpen>().addBehaviour<ChestLidLook>();
        // There is no transition back, so clearing the bool later does not close the chest.
        l.addTransition(closed, open).whenTrue(chest_param::open);
        return m;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> chestCoinController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("chestCoin");
        AnimatorLayer& l = m->addLayer(chest_coin_state::layer);
        AnimatorState& appear = l.addState(chest_coin_state::appear, 1).addBehaviour<ChestCoinAppear>();
        AnimatorState& done = l.addState(chest_coin_state::done);
        // The exit time is counted in state lengths, so 1 means the end of the one-second state.
        l.addTransition(appear, done).exitTime(1);
        return m;
    }();
    return c;
}

void registerChestTemplates(Resources& r, const std::string& chestPath, const std::string& coinPath) {
    r.addTemplate(chestPath, {"Chest", buildChest});
    r.addTemplate(coinPath, {"ChestCoin", buildChestCoin});
}

} // namespace bb
