#pragma once
// The inline coin icon that texts show for "<sprite=0>", painted in code (no image files).
#include <memory>

#include "engine/render/texture.h"

namespace bb {

/// A gold coin with a darker rim, a raised face and a soft highlight, `size` x `size` texels.
std::shared_ptr<Texture> makeCoinIcon(int size = 128);

} // namespace bb
