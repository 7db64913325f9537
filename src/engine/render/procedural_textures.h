#pragma once
// Small textures made in code, so the game ships no image files for them.
#include <memory>

#include "engine/render/texture.h"

namespace bb::procedural_textures {

/// White with a round alpha falloff: 1 in the middle to 0 at the edge. `softness` is the part of
/// the radius (0..1) over which alpha falls; 1 fades from the centre on.
std::shared_ptr<Texture> softDot(int size = 32, float softness = 0.25f);

} // namespace bb::procedural_textures
