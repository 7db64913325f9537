/*
 * Turns the ball's height into its share of the climb to the goal on each update and passes it to
 * the fill image.
 */
#include "game/objects/bar_behaviour.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/level_ball.h"

namespace bb {

float BarBehaviour::fillFraction(float ballY, float goalY) {
    // The climb is measured from 0.5, so a goal this low would mean dividing by zero or a negative
    // span.
    if (goalY <= 0.5f) return ballY >= goalY ? 1.0f : 0.0f;
    return std::clamp((ballY - 0.5f) / (goalY - 0.5f), 0.0f, 1.0f);
}

void BarBehaviour::Awake() { image = gameObject().getComponent<Image>(); }

void BarBehaviour::Update() {
    GameBehaviour* gb = GameBehaviour::gb.get();
    if (!gb || !gb->goal || !theBall()) return;
    fill = fillFraction(ballPosition().y, gb->goal->transform().position().y);
    if (image) image->fillAmount = fill;
}

} // namespace bb
