#pragma once
// Where this run keeps its save file: "poke.dat" in the application's data folder.
#include <optional>

#include "game/records/save_file.h"

namespace bb {

class Engine;

/// The save file of the engine's data folder; none when the run has no data folder (then the
/// record lives in memory only).
std::optional<SaveFile> saveFileOf(Engine& engine);

} // namespace bb
