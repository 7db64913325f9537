/*
 * Builds a new SaveFile on each call, so its lastSaveError() starts at 0 every time.
 */
#include "game/records/save_location.h"

#include "engine/app/app_info.h"
#include "engine/runtime/engine.h"

namespace bb {

std::optional<SaveFile> saveFileOf(Engine& engine) {
    const AppInfo* app = engine.service<AppInfo>();
    if (!app) return std::nullopt;
    return SaveFile::inDataFolder(app->dataDir().string());
}

} // namespace bb
