#pragma once
// A region of a texture to draw, with optional nine-slice borders.
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace bb {

struct Sprite {
    std::shared_ptr<Texture> texture; ///< null: plain colour
    Rect uv{0, 0, 1, 1};              ///< texture coordinates, v up (row 0 at the bottom)
    /// Nine-slice borders in texture pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    /// Texture pixels per canvas unit, for the drawn size of the borders.
    float pixelsPerUnit = 1;

    static Sprite of(std::shared_ptr<Texture> t) { return Sprite{std::move(t)}; }
    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

} // namespace bb
