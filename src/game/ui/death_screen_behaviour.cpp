/*
 * Runs the handler given to it on a press, or retries the level without one.
 */
#include "game/ui/death_screen_behaviour.h"

#include "game/flow/game_behaviour.h"

namespace bb {

void DeathScreenBehaviour::onPointerDown() {
    if (tapped)
        tapped();
    else if (GameBehaviour* gb = GameBehaviour::gb.get())
        gb->retry();
}

} // namespace bb
