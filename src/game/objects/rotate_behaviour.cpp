/*
 * Turns an object each frame: about a chosen world axis, rocking about z, or spinning about its
 * own z.
 */
#include "game/objects/rotate_behaviour.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace bb {

namespace {
constexpr float kRockReach = 35; // degrees a tricky wheel rocks to either side
} // namespace

float RotateBehaviour::rockAngle(float t, float speed) { return kRockReach * std::sin(t * speed); }

void RotateBehaviour::Update() {
    const Time& time = engine().time();
    Transform& t = transform();
    // chanceItem wins over tricky. Rocking is set from the game time, not summed, so it cannot
    // drift.
    if (chanceItem) t.rotate(axis * (speed * time.deltaTime), Space::World);
    else if (tricky) t.setRotation(Quat::euler(0, 0, rockAngle(float(time.time), speed)));
    else t.rotate(Vec3{0, 0, speed * time.deltaTime}, Space::Self);
}

} // namespace bb
