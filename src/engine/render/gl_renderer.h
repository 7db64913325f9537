#pragma once
// The OpenGL ES 3.0 renderer. It needs a current GL ES 3.0 context (a window's or an offscreen
// one). Each frame the scene is drawn into a multisampled buffer (at high quality), then resolved
// into a final buffer that is copied into the window or, offscreen, read by readPixels; the UI is
// drawn after the resolve, at full sharpness. Without multisampling a window with a depth buffer
// is drawn into directly.
#include <memory>

#include "engine/render/renderer.h"

namespace bb {

class GlRenderer : public Renderer {
public:
    /// `toWindow`: frames end in the window's framebuffer; otherwise offscreen.
    explicit GlRenderer(bool toWindow);
    ~GlRenderer() override;

    /// False if the shaders did not build (the reason is in the log).
    bool ready() const;

    void beginFrame(int width, int height) override;
    void drawUi(const UiDrawList& list) override;
    void endFrame() override;
    void finish() override;
    PixelImage readPixels() override;
    /// On screen: the kind of device GL_RENDERER names; offscreen: None.
    GraphicsDevice graphicsDevice() const override;

protected:
    void drawList(const RenderList& list) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bb
