/*
 * On each frame with the ball nearer than kReach, asks it to move toward this object by kStep.
 */
#include "game/objects/target_script.h"

#include "engine/scene/game_object.h"
#include "game/ball/ball_script.h"
#include "game/levels/level_context.h"

namespace bb {

void TargetScript::Update() {
    BallScript* ball = LevelContext::of(scene()).theBall.get();
    if (ball && distance(ball->transform().position(), transform().position()) < kReach)
        ball->AttractTarget(transform(), kStep);
}

} // namespace bb
