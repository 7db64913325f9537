#pragma once
// The ball's own flight: a fixed gravity integrated by hand, so that jump heights follow
// exactly from the launch speed.
#include "engine/math/vec.h"

namespace bb {

/// Units per second squared, downward.
inline constexpr float kGravity = 30.0f;
/// Extra upward speed (units/s) a jump gets after a perfect landing.
inline constexpr float kPerfectBoost = 20.0f;
/// Blocks this far (units) below the ball crumble.
inline constexpr float kCollapseDistance = 7.0f;
/// A ball this far (units) below the camera has fallen out of the picture.
inline constexpr float kFallOutDistance = 12.0f;

/// Height (units) a launch at `speed` units/s rises above its start.
inline constexpr float jumpApex(float speed) { return speed * speed / (2 * kGravity); }

/// One frame of flight: move with the speed, then let gravity act on it.
void integrateFlight(Vec3& position, Vec3& speed, float dt);

/// Spin (torque scale) given at a jump start. `coin` is a fair random choice used only when
/// the ball starts from rest.
float jumpSpin(int jumpType, float speedY, bool coin);
/// Volume (0.2 to 1) of the boing at a jump start.
float boingVolume(float speedY);

/// Checkpoint floor: true when a ball at `ballY` (centre) has sunk into the checkpoint.
bool belowCheckpoint(float ballY, float checkpointY, bool levelGCohort);
/// Height the checkpoint puts the ball back at.
float checkpointRestY(float checkpointY, bool levelGCohort);

/// True when a ball at `ballY` reaches the underside of a destructable at `blockY`.
bool reachesDestructable(float ballY, float blockY, bool edgyTower);

/// One frame of pulling a bouncing ball back toward x = 0.
float centredX(float x, float dt);

} // namespace bb
