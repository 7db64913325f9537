/*
 * Spins a coin, swings it if asked, and pays its worth when something enters its trigger. The
 * first frame fixes the swing's centre, the orientation and the worth, which later steps rely on.
 * Collecting hides the coin but leaves its object active, so the particles can still play.
 */
#include "game/objects/coin_behaviour.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/economy/coin_text_appear.h"
#include "game/records/game_data.h"
#include "game/rules/level_reward.h"

namespace bb {

// The phase is added to the angle in radians: with x0 = 1, t = 0 and a phase of pi / 2, x is 4.
float CoinBehaviour::swingX(float x0, float t, float phase) { return x0 + 3 * std::sin(2 * t + phase); }

void CoinBehaviour::Start() {
    if (rotationSpeed == Vec3{}) rotationSpeed = {0, 300, 0};
    startX = transform().position().x;
    transform().setEulerAngles(startRotation);
    LevelReward reward;
    value = reward.GetRewardAmounts()[size_t(reward.FetchRewardIndex())];
}

void CoinBehaviour::Update() {
    const Time& time = engine().time();
    if (moving) {
        Vec3 p = transform().position();
        // x is computed from game time rather than added up, so the swing does not drift with the
        // frame rate.
        transform().setPosition({swingX(startX, float(time.time), offset), p.y, p.z});
    }
    transform().rotate(rotationSpeed * time.deltaTime, Space::Self);
}

void CoinBehaviour::OnTriggerEnter(Collider&) {
    auto* sphere = gameObject().getComponent<SphereCollider>();
    // A disabled trigger can still report an overlap found in the same step.
    if (sphere && !sphere->enabled()) return;
    collect();
}

void CoinBehaviour::collect() {
    if (auto* r = gameObject().getComponent<MeshRenderer>()) r->setEnabled(false);
    for (Transform* c : transform().children())
        if (auto* r = c->gameObject().getComponent<MeshRenderer>()) r->setEnabled(false);
    if (auto* ps = gameObject().getComponentInChildren<ParticleSystem>(true)) ps->play();
    // The disabled sphere also marks the coin as collected: OnTriggerEnter checks it, so a second
    // touch does not pay again.
    if (auto* sphere = gameObject().getComponent<SphereCollider>()) sphere->setEnabled(false);
    moving = false;
    GameData::data.levelCoins += value;
    CoinTextAppear::pop();
}

} // namespace bb
