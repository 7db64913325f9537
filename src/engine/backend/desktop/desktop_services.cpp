// What the desktop has already: the usual data folder lasts by itself, and a save file is handed
// over by copying it there. Haptics are in sdl_haptics.cpp.
#include "engine/backend/platform.h"

namespace bb::platform {

std::filesystem::path openStorage() { return {}; }

void setFileImportHandler(std::function<std::string(std::string_view)>) {}

} // namespace bb::platform
