#include "game/objects/bar_behaviour.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/levels/level_context.h"
#include "game/objects/level_ball.h"

namespace bb {

float BarBehaviour::fillFraction(float ballY, float goalY) {
    if (goalY <= 0.5f) return ballY >= goalY ? 1.0f : 0.0f;
    return std::clamp((ballY - 0.5f) / (goalY - 0.5f), 0.0f, 1.0f);
}

void BarBehaviour::Awake() { image = gameObject().getComponent<Image>(); }

void BarBehaviour::Update() {
    LevelContext& level = LevelContext::of(scene());
    if (!level.goal || !theBall()) return;
    fill = fillFraction(ballPosition().y, level.goal->transform().position().y);
    if (image) image->fillAmount = fill;
}

} // namespace bb
