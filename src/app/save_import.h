#pragma once
// A save file the player hands the game (the page's "Import save" item or a drop of the file).
#include <string>
#include <string_view>

namespace bb {

class Engine;

/// Keeps `bytes` as the save only when they read as one, through the same safe write as every
/// save, then starts the game over from it; a file that is not a save changes nothing. Returns
/// what to tell the player.
std::string importSave(Engine& engine, std::string_view bytes);

} // namespace bb
