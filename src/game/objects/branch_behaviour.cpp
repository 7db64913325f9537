#include "game/objects/branch_behaviour.h"

#include "engine/scene/game_object.h"
#include "game/levels/level_context.h"

namespace bb {

void BranchBehaviour::Update() {
    LevelContext& level = LevelContext::of(scene());
    if (level.goal && transform().position().y >= level.goal->transform().position().y)
        gameObject().setActive(false);
}

} // namespace bb
