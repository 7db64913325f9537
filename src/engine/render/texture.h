#pragma once
// A CPU-side image that a renderer uploads on first use and again whenever `version` changes:
// RGBA8, or a single alpha channel that the UI draws as white with that alpha (text atlases: a
// quarter of the memory; 3D materials take RGBA only).
#include <cstdint>
#include <memory>
#include <vector>

namespace bb {

struct Texture {
    int width = 0, height = 0;
    int channels = 4;            ///< 4: RGBA8; 1: alpha only
    std::vector<uint8_t> pixels; ///< `channels` bytes a texel, rows bottom to top
    uint32_t version = 0;        ///< bump after editing pixels
    bool filterLinear = true;
    bool repeat = false;
    /// Renderer-owned GPU name; 0 until uploaded.
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;

    static std::shared_ptr<Texture> create(int w, int h, uint32_t rgba = 0xffffffffu);
    /// A transparent alpha-only texture.
    static std::shared_ptr<Texture> createAlpha(int w, int h);
    uint8_t* pixel(int x, int y) { return &pixels[(size_t(y) * width + x) * size_t(channels)]; }
    /// The texel's alpha, whatever the format.
    uint8_t alphaAt(int x, int y) const { return pixels[(size_t(y) * width + x) * size_t(channels) + size_t(channels - 1)]; }
};

} // namespace bb
