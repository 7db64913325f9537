#include "game/ball/ball_stage.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb {

namespace {
Random& generator(const BallStage& s, Random& own) {
    Random* r = s.scene.engine().service<Random>();
    return r ? *r : own;
}
} // namespace

int BallStage::randomInt(int min, int max) { return generator(*this, ownRandom).range(min, max); }
float BallStage::randomRange(float min, float max) { return generator(*this, ownRandom).range(min, max); }

} // namespace bb
