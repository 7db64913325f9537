#include "app/save_import.h"

#include <optional>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "game/records/game_data_xml.h"
#include "game/records/save_location.h"
#include "game/scenes/game_scenes.h"

namespace bb {

std::string importSave(Engine& engine, std::string_view bytes) {
    GameDataXmlRead parsed = gameDataFromXml(bytes);
    if (!parsed.data) {
        logWarning("import: not a save file: " + parsed.error);
        return "That file is not a Beakball save (" + printableText(parsed.error) + "); nothing was changed.";
    }
    std::optional<SaveFile> file = saveFileOf(engine);
    if (!file || !file->save(*parsed.data)) return "The save could not be written; nothing was changed.";
    // Every scene reads the record when it starts, so the game starts over from the loader.
    engine.scenes().loadScene(kLoaderScene);
    return "Save imported: level " + std::to_string(parsed.data->level + 1) + ".";
}

} // namespace bb
