/*
 * Works out a ball's flight step, launch spin, boing volume and contact tests from plain numbers,
 * keeping no state, so callers hold the position and speed themselves.
 */
#include "game/ball/flight_rules.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace bb {

void integrateFlight(Vec3& position, Vec3& speed, float dt) {
    position += speed * dt;
    speed.y -= kGravity * dt;
}

float jumpSpin(int jumpType, float speedY, bool coin) {
    if (jumpType >= 3) return 10 * speedY;
    if (speedY < 0.1f) return coin ? 10.0f : -10.0f;
    return 2 * speedY;
}

float boingVolume(float speedY) { return 0.2f + 0.8f * clamp01((speedY - 10) / 30); }

bool belowCheckpoint(float ballY, float checkpointY, bool levelGCohort) {
    return ballY - 0.6f < checkpointY + (levelGCohort ? 1.0f : 0.0f);
}

float checkpointRestY(float checkpointY, bool levelGCohort) { return checkpointY + (levelGCohort ? 1.6f : 1.0f); }

bool reachesDestructable(float ballY, float blockY, bool edgyTower) {
    float off = edgyTower ? -0.2f : 0.6f;
    return ballY + off > blockY - 0.5f;
}

float centredX(float x, float dt) {
    // Within 0.25 of the middle nothing moves; further out the pull grows with distance: x = 1.25
    // with dt 0.02 gives 1.225.
    if (std::fabs(x) <= 0.25f) return x;
    return x - (std::fabs(x) - 0.25f) * x * dt;
}

} // namespace bb
