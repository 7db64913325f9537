#pragma once
// What the level's objects read of the ball and do to it: where it is, whether it is flying,
// the rebound off an obstacle's underside, and the ring's score.
#include "engine/math/vec.h"
#include "game/ball/ball_keys.h"

namespace bb {

class Animator;
class BallScript;
class Scene;

/// The live ball, or null.
BallScript* theBall();
/// The ball's animation state machine, or null.
Animator* ballGraph();
/// World position of the live ball (the origin when there is none).
Vec3 ballPosition();
/// The ball's height plus its radius.
float ballTop();
/// The ball's machine is in the state `name` on `layer`.
bool ballInState(BallLayer layer, const char* name);
/// The state "jump" of the body layer: the ball flies.
bool ballJumping();

/// The flight speed and "vel" are reversed at 80 %, and the ball is put at height `y` keeping
/// its x and z. Only a flying ball rebounds; returns whether it did.
bool rebound(float y);

/// A cleared ring scores like a "good" hit, 0.5 to the right of the ring, with a medium pulse.
void scoreRing(Scene& scene, Vec3 ringPosition);

/// Uniform on the unit sphere, from the engine's generator.
Vec3 randomUnitVector();

} // namespace bb
