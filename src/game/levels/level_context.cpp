#include "game/levels/level_context.h"

#include "engine/scene/scene.h"
#include "game/levels/level_flow.h"
#include "game/records/game_data.h"

namespace bb {

std::function<void(bool)> LevelFlow::OnBonusCoinRVCompleted;

LevelContext& LevelContext::of(Scene& scene) { return scene.system<LevelContext>(); }

bool LevelContext::chestLevel() const { return GameData::data.level % decorLevelGap == decorLevelGap - 1; }

} // namespace bb
