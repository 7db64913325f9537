#pragma once
// Offscreen rendering for picture tests: one surfaceless EGL context for the whole run, and a
// helper that steps frames of an engine's active scene and returns the last picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/backend/platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/engine.h"
#include "log_capture.h"

namespace bb::test {

/// True when an offscreen GL ES 3.0 context is current (opened on first call).
inline bool offscreenGl() {
    static bool available = platform::openOffscreen();
    return available && platform::openOffscreen();
}

/// A GL renderer drawing offscreen at a fixed size, installed as the engine's presenter.
struct OffscreenFrame {
    Engine& engine;
    std::shared_ptr<GlRenderer> renderer = std::make_shared<GlRenderer>(false);
    int width, height;

    OffscreenFrame(Engine& e, int w, int h, int quality = 0) : engine(e), width(w), height(h) {
        renderer->setQuality(quality);
        engine.setService<Renderer>(renderer);
        engine.input().setScreen({w, h, platform::dpiForHeight(h)});
        engine.setPresenter([this](Scene& s) {
            renderer->beginFrame(width, height);
            renderer->renderScene(s);
            if (ui) renderer->drawUi(*ui);
            renderer->endFrame();
        });
    }
    ~OffscreenFrame() {
        engine.setPresenter(nullptr);
        EXPECT_FALSE(log.contains("render:")) << "the renderer reported a problem: " << log.lines.front();
    }

    /// Steps `frames` frames of 1/60 s and returns the last picture.
    PixelImage render(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
        return renderer->readPixels();
    }

    const UiDrawList* ui = nullptr;
    LogCapture log;
};

inline Color pixelColor(const PixelImage& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return Color::rgb8(p[0], p[1], p[2], p[3]);
}

/// Largest channel difference, 0..1.
inline float colorDistance(Color a, Color b) {
    return std::fmax(std::fabs(a.r - b.r), std::fmax(std::fabs(a.g - b.g), std::fabs(a.b - b.b)));
}

inline float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

} // namespace bb::test

#define SKIP_WITHOUT_OFFSCREEN_GL()                                                                            \
    if (!::bb::test::offscreenGl())                                                                            \
    GTEST_SKIP() << "no offscreen OpenGL ES 3.0 here (surfaceless EGL on Mesa); picture checks skipped"
