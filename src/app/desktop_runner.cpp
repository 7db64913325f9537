#include "app/desktop_runner.h"

#include <cstdio>
#include <memory>

#include "engine/app/app_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/backend/platform.h"
#include "engine/log/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image_file.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"

namespace bb {
namespace {

// The scene manager logs an unknown name.
bool loadFirstScene(Engine& engine, const Options& o) { return engine.scenes().loadSceneNow(o.scene); }

// --quality lands in the settings, so the game can change it later like any setting.
int qualityLevel(Engine& engine) {
    AppSettings* settings = engine.service<AppSettings>();
    return settings ? settings->qualityLevel() : 0;
}

// The same frame on screen and offscreen: the scene, then the UI (and developer windows) over it,
// at the quality the settings ask for now.
void present(Renderer& r, Scene& scene, int w, int h) {
    r.setQuality(qualityLevel(scene.engine()));
    r.beginFrame(w, h);
    r.renderScene(scene);
    if (UiSystem* ui = scene.findSystem<UiSystem>()) r.drawUi(ui->drawList());
    r.endFrame();
}

int runOffscreenShot(Engine& engine, const Options& o) {
    if (!platform::openOffscreen()) {
        logError("screenshot: no offscreen OpenGL ES 3.0 context on this system");
        return 1;
    }
    auto renderer = std::make_shared<GlRenderer>(false);
    engine.setService<Renderer>(renderer);
    engine.input().setScreen({o.windowWidth, o.windowHeight, platform::dpiForHeight(o.windowHeight)});
    engine.setPresenter([&](Scene& s) { present(*renderer, s, o.windowWidth, o.windowHeight); });
    int status = 1;
    if (renderer->ready() && loadFirstScene(engine, o)) {
        int frames = o.frames > 0 ? o.frames : 1;
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
        status = savePng(o.screenshot, renderer->readPixels()) ? 0 : 1;
    }
    engine.scenes().unloadAll();
    engine.setPresenter(nullptr);
    engine.setService<Renderer>(std::make_shared<NullRenderer>());
    renderer.reset();
    platform::closeOffscreen();
    return status;
}

// The game asks for its rate through the settings; unlimited means the display's pace.
int targetFrameRate(Engine& engine) {
    AppSettings* settings = engine.service<AppSettings>();
    return settings && settings->targetFrameRate() > 0 ? settings->targetFrameRate() : 60;
}

} // namespace

int runWindowed(Engine& engine, const Options& o) {
    if (!o.screenshot.empty()) return runOffscreenShot(engine, o);
    platform::WindowConfig config;
    config.width = o.windowWidth;
    config.height = o.windowHeight;
    config.fullscreen = o.fullscreen;
    if (!platform::openWindow(config)) return 1;
    engine.setService<AudioDevice>(openSdlAudioDevice());
    auto renderer = std::make_shared<GlRenderer>(true);
    engine.setService<Renderer>(renderer);
    engine.setPresenter([&](Scene& s) {
        platform::PixelSize d = platform::drawableSize();
        present(*renderer, s, d.width, d.height);
    });
    // The screen's size is known before the scene wakes, so its first frame lays out right.
    platform::pollEvents(engine.input());
    int status = renderer->ready() && loadFirstScene(engine, o) ? 0 : 1;
    double period = 1.0 / std::max(targetFrameRate(engine), 1);
    double last = platform::now();
    for (int i = 0; status == 0 && (o.frames < 0 || i < o.frames); ++i) {
        if (!platform::pollEvents(engine.input(), [&](bool paused) { engine.applicationPause(paused); })) break;
        double t = platform::now();
        engine.frame(float(t - last));
        last = t;
        platform::swapBuffers();
        // Vsync usually paces the loop; this keeps it near the target when the display does not.
        platform::sleepSeconds(period - (platform::now() - t) - 0.001);
    }
    // The scene's sources and meshes go before the device and the context they live on.
    engine.scenes().unloadAll();
    engine.setPresenter(nullptr);
    engine.setService<Renderer>(std::make_shared<NullRenderer>());
    engine.setService<AudioDevice>(std::make_shared<NullAudioDevice>());
    renderer.reset();
    platform::closeWindow();
    return status;
}

} // namespace bb
