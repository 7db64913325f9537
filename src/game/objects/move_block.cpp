#include "game/objects/move_block.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_script.h"
#include "game/objects/level_ball.h"

namespace bb {

namespace {
constexpr float kReach = 4; // units the mover swings to either side of its centre
constexpr float kSpeed = 2; // radians per second of the swing
} // namespace

float MoveBlock::xAt(float x0, float elapsed, float phase) {
    return x0 + kReach * std::sin(kSpeed * (elapsed + phase));
}

void MoveBlock::Start() {
    startTime = float(engine().time().time);
    BallScript* ball = theBall();
    if (!ball) return;
    Vec3 p = ball->transform().position();
    // A ball that starts inside the band begins lined up with the block.
    if (p.y > startY && p.y < endY) {
        offset = 0;
        ball->transform().setPosition({xOffset, p.y, p.z});
    }
}

void MoveBlock::Update() {
    Vec3 p = transform().position();
    transform().setPosition({xAt(xOffset, float(engine().time().time) - startTime, offset), p.y, p.z});
}

} // namespace bb
