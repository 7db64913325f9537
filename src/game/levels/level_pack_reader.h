#pragma once
// Level packs as XML text (format in docs/levels.md). A malformed pack is logged and skipped.
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/level_data.h"

namespace bb {

class Resources;

/// The pack in `xml`, or none with a log line naming `packName` and the fault.
std::optional<LevelPack> readLevelPack(std::string_view xml, std::string_view packName);

/// Reads every "<name>.xml" in `folder` and stores each good pack as resource data under its
/// name; returns how many were stored. Bad files are logged and skipped.
int registerLevelPacks(Resources& resources, const std::string& folder);

} // namespace bb
