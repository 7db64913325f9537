// What the desktop lacks or has already: no haptics, the usual data folder lasts by itself, and
// a save file is handed over by copying it there.
#include "engine/backend/platform.h"
#include "engine/haptics/haptics.h"

namespace bb::platform {

std::shared_ptr<Haptics> openHaptics() { return std::make_shared<NullHaptics>(); }

std::filesystem::path openStorage() { return {}; }

void setFileImportHandler(std::function<std::string(std::string_view)>) {}

} // namespace bb::platform
