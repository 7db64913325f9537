#pragma once
// The bursts a landing sets off: chips where the stick goes in, sparks off metal, and the gold
// shower of a bull's-eye. The scene keeps one of each and moves it to where it is needed.
#include "engine/scene/object.h"

namespace bb {

class BallStage;
class ParticleSystem;
class Scene;

struct HitEffects {
    Ref<ParticleSystem> cubePS, hitPS, metalPS;
};

/// Makes the three effects in `scene` and lets `stage` play them.
HitEffects installHitEffects(Scene& scene, BallStage& stage);

} // namespace bb
