/*
 * Functions of their arguments alone, with no stored state, so they can be called in any order. A
 * drag becomes a bend angle, and that angle in turn decides launch speed, tremble and the root's
 * tilt near the floor.
 */
#include "game/ball/aim_rules.h"

#include <algorithm>
#include <cmath>

namespace bb {

// The limits apply to half the speed, so the grade drops at 6 and at 16 units/s, rising or falling
// alike.
int accuracyFromSpeed(float verticalSpeed) {
    float half = std::fabs(verticalSpeed / 2);
    if (half < 3) return 2;
    if (half < 8) return 1;
    return 0;
}

int perfectSpotAccuracy(int accuracy) { return accuracy == 2 ? 3 : 2; }

float wobbleMagnitudeFor(float verticalSpeed) {
    return std::fabs(verticalSpeed / 2) < 3 ? 0.0f : verticalSpeed / 2;
}

float bendAngle(float startY, float pointerY, float dpi) {
    float inches = (pointerY - startY) / dpi;
    if (inches > 0) return 0;
    return kMaxBend * std::min(-inches, 1.0f);
}

// A bend of -30 gives 15 / 1.5 + 15 = 25 units/s. Exactly -15 gives none.
std::optional<float> releaseSpeed(float targetAngle) {
    if (!(targetAngle < kReleaseBend)) return std::nullopt;
    return (kReleaseBend - targetAngle) / kBendPerSpeed + kSlowestLaunch;
}

Tremble trembleAt(float targetAngle, float t) {
    if (!(targetAngle < kTrembleBend)) return {};
    float k = (kTrembleBend - targetAngle) / 15;
    return {k * std::sin(80 * t), k * std::sin(90 * t)};
}

namespace {

float steep(float t) { return -0.8f * t - 180; }
float shallow(float t) { return -0.5f * t - 180; }

} // namespace

std::optional<float> humanFloorAngle(const FloorQuery& q) {
    if (!q.human) return std::nullopt;
    if (q.checkpointY) {
        if (q.ballY < *q.checkpointY + 3) return -132.0f;
        if (q.ballY < *q.checkpointY + 4) return -150.0f;
        return std::nullopt;
    }
    if (q.ballY < 4) return -150.0f;
    return std::nullopt;
}

std::optional<float> humanFloorLine(const FloorQuery& q, float groundSurface) {
    if (!humanFloorAngle(q)) return std::nullopt;
    return q.checkpointY ? *q.checkpointY : q.groundY + groundSurface;
}

// Bands are tested from the lowest up, so the first match wins. A checkpoint replaces the ground
// rows entirely, and levelGCohort goes before `human`. With a bend of -30, steep gives -156 and
// shallow -165.
std::optional<float> floorRootAngle(const FloorQuery& q) {
    const float t = q.targetAngle;
    if (q.checkpointY) {
        const float c = *q.checkpointY;
        if (q.levelGCohort) {
            if (q.ballY < c + 2.5f) return steep(t);
            if (q.ballY < c + 4) return shallow(t);
            return std::nullopt;
        }
        if (q.human) return humanFloorAngle(q);
        if (q.ballY < c + 1.5f) return steep(t);
        if (q.ballY < c + 3) return shallow(t);
        return std::nullopt;
    }
    // This limit is an absolute height, while the next is measured from groundY, so a human above
    // 4 can still get the steep angle.
    if (q.human && q.ballY < 4) return -150.0f;
    if (q.ballY < q.groundY + 4) return steep(t);
    return std::nullopt;
}

} // namespace bb
