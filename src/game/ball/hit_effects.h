#pragma once
// The bursts a landing sets off: chips where the stick goes in, sparks off metal, and the gold
// shower of a bull's-eye. The scene keeps one of each and moves it to where it is needed.
#include "engine/math/vec.h"
#include "engine/scene/object.h"

namespace bb {

class BallStage;
class GameObject;
class ParticleSystem;
class Scene;

struct HitEffects {
    Ref<ParticleSystem> cubePS, hitPS, metalPS;
};

/// Makes the three effects in `scene` and lets `stage` play them and leave holes.
HitEffects installHitEffects(Scene& scene, BallStage& stage);

/// A dark dent where the stick went in, made at the spot a landing places it (1.8 in front of
/// the ball); its disc sits 0.69 further on, on the face of an ordinary block.
GameObject& makeHole(Scene& scene, Vec3 at, GameObject& struck);

} // namespace bb
