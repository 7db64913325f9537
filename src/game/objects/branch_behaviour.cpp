/*
 * Deactivates a branch standing level with or above the goal; with no controller or goal, nothing
 * changes.
 */
#include "game/objects/branch_behaviour.h"

#include "engine/scene/game_object.h"
#include "game/flow/game_behaviour.h"

namespace bb {

void BranchBehaviour::Update() {
    GameBehaviour* gb = GameBehaviour::gb.get();
    if (gb && gb->goal && transform().position().y >= gb->goal->transform().position().y)
        gameObject().setActive(false);
}

} // namespace bb
