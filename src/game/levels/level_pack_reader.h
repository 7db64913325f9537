#pragma once
// Level packs as JSON text (format in docs/file-formats.md), checked strictly: every problem is
// reported with the place it is at, and a pack with any problem yields nothing at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level_data.h"

namespace bb {

struct LevelPackReading {
    /// Set only when `problems` is empty.
    std::optional<LevelPack> pack;
    /// One line per problem: "FILE: sequenceList[3] \"title\": blockList[1]: type: ...".
    std::vector<std::string> problems;
};

/// Reads and checks the pack in `json`; `fileName` starts every problem line.
LevelPackReading readLevelPack(std::string_view json, std::string_view fileName);

/// Reads and checks the pack file at `path`; an unreadable file is one problem.
LevelPackReading readLevelPackFile(const std::string& path);

} // namespace bb
