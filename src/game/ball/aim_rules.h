#pragma once
// The arithmetic of tapping, bending and releasing the stick, kept apart from the states that
// use it so the feel of the controls can be checked number by number.
#include <optional>

namespace bb {

/// Deepest bend of the stick, degrees.
inline constexpr float kMaxBend = -60.0f;
/// A bend must go past this (degrees) before letting go launches the ball.
inline constexpr float kReleaseBend = -15.0f;
/// Launch speed (units/s) of a bend just past kReleaseBend; every kBendPerSpeed degrees more
/// adds one unit/s, up to 45 at kMaxBend.
inline constexpr float kSlowestLaunch = 15.0f;
inline constexpr float kBendPerSpeed = 1.5f;
/// Past this bend (degrees) the stick trembles.
inline constexpr float kTrembleBend = -30.0f;
/// Seconds the final poke holds the stick before the ball drops.
inline constexpr float kFinalPokeLock = 1.7f;

/// Timing grade of a tap from the ball's vertical speed (units/s): 2 near the top of the jump,
/// 1 medium, 0 while moving fast.
int accuracyFromSpeed(float verticalSpeed);
/// A "perfect" spot lifts a well-timed tap (2) to 3 and anything else to 2.
int perfectSpotAccuracy(int accuracy);
/// Starting wobble of the stick for a tap at `verticalSpeed` (0 for a well-timed tap).
float wobbleMagnitudeFor(float verticalSpeed);

/// Bend angle (degrees, 0 to -60) for a drag from `startY` to `pointerY` (pixels, y up) at
/// `dpi`: a full inch downward bends it all the way; upward drags do not bend.
float bendAngle(float startY, float pointerY, float dpi);
/// Launch speed (units/s, 15 to 45) when the finger lets go at `targetAngle`; none when the
/// stick is not bent past -15 degrees.
std::optional<float> releaseSpeed(float targetAngle);

/// Tremble of a deeply bent stick at time `t` seconds: degrees about x and about z.
struct Tremble {
    float x = 0, z = 0;
};
Tremble trembleAt(float targetAngle, float t);

/// What decides the bend of the stick's root near the floor.
struct FloorQuery {
    float targetAngle = 0;
    float ballY = 0;
    std::optional<float> checkpointY; ///< height of the current checkpoint, if any
    float groundY = 0;
    bool levelGCohort = false; ///< the cohort name starts with "LevelG"
    bool human = false;
};
/// Local x angle (degrees) of the stick's root so it does not dig into the floor; none keeps
/// the root as it is.
std::optional<float> floorRootAngle(const FloorQuery& q);
/// The human rows of the floor table alone, applied again to the human body pose.
std::optional<float> humanFloorAngle(const FloorQuery& q);
/// The floor line a hanging figure keeps above where those rows apply: the visible ground
/// (`groundSurface` above the ground's y) or the checkpoint's platform. None elsewhere.
std::optional<float> humanFloorLine(const FloorQuery& q, float groundSurface);

} // namespace bb
