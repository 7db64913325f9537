/*
 * Looks up a scene's shared level state and derives the level's ending from the saved level
 * number.
 */
#include "game/levels/level_context.h"

#include "engine/scene/scene.h"
#include "game/levels/level_flow.h"
#include "game/records/game_data.h"
#include "game/rules/level_rules.h"

namespace bb {

std::function<void(bool)> LevelFlow::OnBonusCoinRVCompleted;

LevelContext& LevelContext::of(Scene& scene) { return scene.system<LevelContext>(); }

// With the default gap of 5, levels 4, 9 and 14 qualify.
bool LevelContext::chestLevel() const { return GameData::data.level % decorLevelGap == decorLevelGap - 1; }

// Null when the chosen portal is not set.
GameObject* LevelContext::exitPortal() const {
    return (leavesThroughNewPortal(GameData::data.level) ? portalNew : portal).get();
}

} // namespace bb
