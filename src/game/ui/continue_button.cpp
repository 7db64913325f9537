/*
 * Counts down in game time, then hides the button and retries the level, unless Take came first
 * and asked for the video.
 */
#include "game/ui/continue_button.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/flow/game_behaviour.h"

namespace bb {

void ContinueButton::Start() {
    startTime = engine().time().time;
}

void ContinueButton::Update() {
    float e = float(engine().time().time - startTime);
    if (e < kCountdown) {
        // One second in, the ring is at 1 - 1 / 2.5 = 0.6.
        if (timer) timer->fillAmount = 1 - std::clamp(e / kCountdown, 0.0f, 1.0f);
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    gameObject().setActive(false);
    if (GameBehaviour* gb = GameBehaviour::gb.get()) gb->retry();
}

void ContinueButton::Take() {
    gameObject().setActive(false);
    if (GameBehaviour* gb = GameBehaviour::gb.get()) gb->showRV();
}

} // namespace bb
