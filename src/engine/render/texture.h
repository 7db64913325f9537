#pragma once
// A CPU-side RGBA8 image that a renderer uploads on first use and again whenever `version` changes.
#include <cstdint>
#include <memory>
#include <vector>

namespace bb {

struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; ///< RGBA8, rows bottom to top
    uint32_t version = 0;        ///< bump after editing pixels
    bool filterLinear = true;
    bool repeat = false;
    /// Renderer-owned GPU name; 0 until uploaded.
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;

    static std::shared_ptr<Texture> create(int w, int h, uint32_t rgba = 0xffffffffu);
    uint8_t* pixel(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
};

} // namespace bb
