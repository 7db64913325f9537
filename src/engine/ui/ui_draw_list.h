#pragma once
// What the UI toolkit hands the renderer each frame: textured, coloured 2D triangles in window
// pixels (origin bottom-left), drawn in order over the 3D scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace bb {

struct UiVertex {
    float x, y;       ///< window pixels, origin bottom-left
    float u, v;
    uint8_t r, g, b, a;
};

struct UiBatch {
    std::shared_ptr<Texture> texture; ///< null: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// Scissor in window pixels (x, y, w, h); w == 0 means none.
    int clip[4] = {0, 0, 0, 0};
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

} // namespace bb
