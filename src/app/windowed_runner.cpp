/*
 * Runs the engine against a GL surface in two ways: a window whose frame loop is stepped from
 * outside, and an offscreen render that ends in a PNG. Both open the platform surface first,
 * install the renderer as an engine service, set a presenter that draws through present(), and
 * only then load the scene. Both shut down through releaseDevices() and drop their own renderer
 * pointer before the surface closes.
 */
#include "app/windowed_runner.h"

#include <memory>

#include "app/save_import.h"
#include "engine/app/app_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/haptics/haptics.h"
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
    // Without settings the answer is 0, the high level.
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

// The returned pointer keeps the renderer alive past the service swap in releaseDevices(), so the
// caller must reset it before closing the context.
std::shared_ptr<GlRenderer> installRenderer(Engine& engine, bool onScreen) {
    auto renderer = std::make_shared<GlRenderer>(onScreen);
    engine.setService<Renderer>(renderer);
    return renderer;
}

// The scene's sources and meshes go before the device and the context they live on.
void releaseDevices(Engine& engine) {
    engine.scenes().unloadAll();
    // The presenter uses the caller's renderer, so it is cleared before that pointer goes away.
    engine.setPresenter(nullptr);
    engine.setService<Renderer>(std::make_shared<NullRenderer>());
    engine.setService<AudioDevice>(std::make_shared<NullAudioDevice>());
}

class WindowedRun final : public platform::FrameLoop {
public:
    WindowedRun(Engine& engine, const Options& o) : engine_(engine), frameLimit_(o.frames) {}
    ~WindowedRun() override { close(); }

    bool open(const Options& o) {
        platform::WindowConfig config;
        config.width = o.windowWidth;
        config.height = o.windowHeight;
        config.fullscreen = o.fullscreen;
        if (!platform::openWindow(config)) return false;
        windowOpen_ = true;
        engine_.setService<AudioDevice>(platform::openAudioDevice());
        engine_.setService<Haptics>(platform::openHaptics());
        // This handler and the presenter below capture `this`, so close() has to clear both before
        // the object dies.
        platform::setFileImportHandler([this](std::string_view bytes) { return importSave(engine_, bytes); });
        renderer_ = installRenderer(engine_, true);
        engine_.setPresenter([this](Scene& s) {
            platform::PixelSize d = platform::drawableSize();
            present(*renderer_, s, d.width, d.height);
        });
        // The screen's size is known before the scene wakes, so its first frame lays out right.
        platform::pollEvents(engine_.input());
        // The clock starts before the scene loads, so the first step handed to the engine includes
        // the loading time.
        last_ = platform::now();
        return renderer_->ready() && loadFirstScene(engine_, o);
    }

    bool frame() override {
        // With a limit of 3, three calls run a frame and the fourth returns false; 0 stops before
        // the first frame.
        if (frameLimit_ >= 0 && framesRun_ >= frameLimit_) return false;
        if (!platform::pollEvents(engine_.input(), [this](bool paused) { engine_.applicationPause(paused); }))
            return false;
        double t = platform::now();
        engine_.frame(float(t - last_));
        last_ = t;
        ++framesRun_;
        platform::swapBuffers();
        return true;
    }

    int finish() override {
        close();
        return 0;
    }

private:
    void close() {
        // finish() and the destructor both come here; the flag makes the second call, or one after
        // a failed openWindow(), do nothing.
        if (!windowOpen_) return;
        platform::setFileImportHandler(nullptr);
        releaseDevices(engine_);
        renderer_.reset();
        platform::closeWindow();
        windowOpen_ = false;
    }

    Engine& engine_;
    std::shared_ptr<GlRenderer> renderer_;
    int frameLimit_;
    int framesRun_ = 0;
    double last_ = 0;
    bool windowOpen_ = false;
};

} // namespace

std::unique_ptr<platform::FrameLoop> openWindowed(Engine& engine, const Options& o) {
    auto run = std::make_unique<WindowedRun>(engine, o);
    // On failure the unique_ptr destroys the run, and its destructor closes whatever open() had
    // already opened.
    if (!run->open(o)) return nullptr;
    return run;
}

int runOffscreenShot(Engine& engine, const Options& o) {
    if (!platform::openOffscreen()) {
        logError("screenshot: no offscreen OpenGL ES 3.0 context on this system");
        return 1;
    }
    std::shared_ptr<GlRenderer> renderer = installRenderer(engine, false);
    // No window events supply a size here, so it is set from the options before the scene loads.
    engine.input().setScreen({o.windowWidth, o.windowHeight, platform::dpiForHeight(o.windowHeight)});
    engine.setPresenter([&](Scene& s) { present(*renderer, s, o.windowWidth, o.windowHeight); });
    int status = 1;
    if (renderer->ready() && loadFirstScene(engine, o)) {
        // A count of -1 or 0 becomes 1, so there is a picture to save. The fixed step makes 30
        // frames advance half a second, however long they take to render.
        int frames = o.frames > 0 ? o.frames : 1;
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
        status = savePng(o.screenshot, renderer->readPixels()) ? 0 : 1;
    }
    releaseDevices(engine);
    renderer.reset();
    platform::closeOffscreen();
    return status;
}

int targetFrameRate(Engine& engine) {
    // Missing settings and a rate of zero or below both give 60.
    AppSettings* settings = engine.service<AppSettings>();
    return settings && settings->targetFrameRate() > 0 ? settings->targetFrameRate() : 60;
}

} // namespace bb
