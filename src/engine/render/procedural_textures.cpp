/*
 * Writes a white texture whose alpha falls with each pixel centre's distance from the middle,
 * scaled so that the square's sides lie at 1.
 */
#include "engine/render/procedural_textures.h"

#include <algorithm>
#include <cmath>

namespace bb::procedural_textures {

std::shared_ptr<Texture> softDot(int size, float softness) {
    size = std::max(size, 2);
    softness = std::clamp(softness, 1e-3f, 1.0f);
    auto t = Texture::create(size, size, 0xffffff00u);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f) / float(size) * 2 - 1, dy = (float(y) + 0.5f) / float(size) * 2 - 1;
            // At softness 0.25 alpha is 1 up to distance 0.75, 0.5 at 0.875 and 0 from 1 out.
            float a = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) / softness, 0.0f, 1.0f);
            t->pixel(x, y)[3] = uint8_t(a * 255 + 0.5f);
        }
    return t;
}

} // namespace bb::procedural_textures
