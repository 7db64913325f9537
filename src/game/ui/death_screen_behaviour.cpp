#include "game/ui/death_screen_behaviour.h"

#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"

namespace bb {

void DeathScreenBehaviour::onPointerDown() {
    if (tapped)
        tapped();
    else if (LevelFlow* flow = LevelContext::of(scene()).flow)
        flow->retry();
}

} // namespace bb
