#pragma once
// The renderer service: draws a scene's cameras and the UI each frame. The engine keeps one as
// a service; headless runs get a NullRenderer that goes through the same collection (so counts
// and particle state match) but draws nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/render_list.h"
#include "engine/ui/ui_draw_list.h"

namespace bb {

class Scene;

/// What shows the frames: nothing a player watches (headless runs and offscreen captures, which
/// keep the quality they are given), a software rasteriser, or graphics hardware.
enum class GraphicsDevice { None, Software, Hardware };

/// The kind of device an OpenGL renderer string names: Mesa's llvmpipe and softpipe, SwiftShader
/// and other software rasterisers are `Software`, anything else `Hardware`.
GraphicsDevice graphicsDeviceFromName(std::string_view glRenderer);

struct RenderStats {
    int drawCalls = 0;  ///< draw commands issued (or that would be)
    int instances = 0;  ///< mesh instances drawn
    int triangles = 0;
    int culled = 0;     ///< objects the frustum left out
    int cameras = 0;
};

/// An RGBA8 picture read back from the screen, rows from bottom to top as screen points count
/// (not the UI's `Image` graphic).
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame for a screen of `width` x `height` pixels; resets the stats.
    virtual void beginFrame(int width, int height);
    /// Draws the scene's enabled cameras in depth order, each into its target.
    void renderScene(Scene& scene);
    /// Draws UI triangles over everything drawn so far (straight alpha blending).
    virtual void drawUi(const UiDrawList& list) = 0;
    /// Finishes the frame (the picture is then ready to show or read).
    virtual void endFrame() {}
    /// Blocks until the GPU has finished the frame (for measuring).
    virtual void finish() {}
    /// The last finished frame; empty when nothing is drawn.
    virtual PixelImage readPixels() { return {}; }

    /// 0: high (multisampling, every particle); 1: low (no multisampling, half the particles).
    int quality() const { return quality_; }
    virtual void setQuality(int level) { quality_ = level < 1 ? 0 : 1; }
    float particleScale() const { return quality_ == 0 ? 1.0f : 0.5f; }
    /// What this renderer draws with (see GraphicsDevice).
    virtual GraphicsDevice graphicsDevice() const { return GraphicsDevice::None; }

    const RenderStats& stats() const { return stats_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

protected:
    /// Draws one camera's list into its target.
    virtual void drawList(const RenderList& list) = 0;
    RenderStats stats_;
    int width_ = 0, height_ = 0;

private:
    int quality_ = 0;
    RenderList list_;
};

/// Draws nothing; counts what a real renderer would draw.
class NullRenderer : public Renderer {
public:
    void drawUi(const UiDrawList& list) override { stats_.drawCalls += int(list.batches.size()); }

protected:
    void drawList(const RenderList& list) override;
};

} // namespace bb
