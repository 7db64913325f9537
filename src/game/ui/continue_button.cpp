#include "game/ui/continue_button.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"

namespace bb {

void ContinueButton::Start() {
    startTime = engine().time().time;
}

void ContinueButton::Update() {
    float e = float(engine().time().time - startTime);
    if (e < kCountdown) {
        if (timer) timer->fillAmount = 1 - std::clamp(e / kCountdown, 0.0f, 1.0f);
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    gameObject().setActive(false);
    if (LevelFlow* flow = LevelContext::of(scene()).flow) flow->retry();
}

void ContinueButton::Take() {
    gameObject().setActive(false);
    if (LevelFlow* flow = LevelContext::of(scene()).flow) flow->showRV();
}

} // namespace bb
