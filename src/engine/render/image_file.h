#pragma once
// Writing pictures to disk.
#include <string>

#include "engine/render/renderer.h"

namespace bb {

/// Writes `image` (rows bottom to top) as an opaque PNG; false (and a log line) on failure.
bool savePng(const std::string& path, const PixelImage& image);

} // namespace bb
