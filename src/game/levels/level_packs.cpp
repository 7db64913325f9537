/*
 * Serves level packs by name: find() returns one already held in loaded_, or reads it through
 * readLevelPackFile() and keeps it.
 */
#include "game/levels/level_packs.h"

#include <system_error>

#include "engine/log/log.h"
#include "game/levels/level_pack_reader.h"

namespace bb {

LevelPack* LevelPacks::find(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    std::filesystem::path file = folder_ / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    LevelPackReading reading = readLevelPackFile(file.string());
    if (!reading.pack) {
        for (const std::string& p : reading.problems) logError(p);
        logError("level pack " + name + " is invalid and not used; the standard levels are played");
        return nullptr;
    }
    // Only a valid pack is kept, so a missing or invalid one is looked for again on the next call.
    // Map nodes do not move, so pointers returned earlier stay valid.
    return &loaded_.emplace(name, std::move(*reading.pack)).first->second;
}

std::filesystem::path LevelPacks::shippedFolder() {
    std::filesystem::path source = std::filesystem::path(BEAKBALL_SOURCE_DIR) / "data" / "levelpacks";
    std::error_code ec;
    if (std::filesystem::is_directory(source, ec)) return source;
    return std::filesystem::path(BEAKBALL_INSTALLED_DATA_DIR) / "levelpacks";
}

} // namespace bb
