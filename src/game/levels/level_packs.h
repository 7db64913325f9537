#pragma once
// The level packs of the game, found by name in one folder ("<folder>/NAME.json") and read on
// first use. An engine-wide service: packs outlive the scene reloads between levels.
#include <filesystem>
#include <map>
#include <string>

#include "game/levels/level_data.h"

namespace bb {

class LevelPacks {
public:
    explicit LevelPacks(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The pack named `name`, or null. A missing file yields null quietly (the caller says so);
    /// an invalid one logs every problem and one line saying it is not used. The random tower
    /// writes its weights into the pack's sequences, so the pack is not const.
    LevelPack* find(const std::string& name);

    const std::filesystem::path& folder() const { return folder_; }
    /// The packs shipped with the game: data/levelpacks of the source tree, or of the installed
    /// game's data folder when there is no source tree.
    static std::filesystem::path shippedFolder();

private:
    std::filesystem::path folder_;
    std::map<std::string, LevelPack, std::less<>> loaded_;
};

} // namespace bb
