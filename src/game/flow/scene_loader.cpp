#include "game/flow/scene_loader.h"

#include "engine/runtime/engine.h"
#include "game/audio/optimize_fps.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"

namespace bb {

// At launch the record has not been read yet, so this opens "main"; a saved bonus level then
// redirects itself there when it loads.
void SceneLoader::Start() {
    startLowOnSoftware(engine());
    const GameData& d = GameData::data;
    engine().scenes().loadScene(isBonusLevel(d.level) || d.goToBonusLevel ? "Bonus_New" : "main");
}

} // namespace bb
