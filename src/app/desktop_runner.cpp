#include "app/desktop_runner.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/backend/platform.h"
#include "engine/log/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image_file.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_draw_list.h"

namespace bb {
namespace {

bool parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    return x != std::string::npos && parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

// The scene manager logs an unknown name.
bool loadFirstScene(Engine& engine, const WindowOptions& o) { return o.scene.empty() || engine.scenes().loadSceneNow(o.scene); }

// The same frame on screen and offscreen: the scene, then the UI over it.
void present(Renderer& r, Scene& scene, int w, int h, const RunnerHooks& hooks, UiDrawList& ui) {
    r.beginFrame(w, h);
    r.renderScene(scene);
    ui.clear();
    if (hooks.buildUi) hooks.buildUi(scene, ui);
    r.drawUi(ui);
    r.endFrame();
}

int runOffscreenShot(Engine& engine, const WindowOptions& o, const RunnerHooks& hooks) {
    if (!platform::openOffscreen()) {
        logError("screenshot: no offscreen OpenGL ES 3.0 context on this system");
        return 1;
    }
    auto renderer = std::make_shared<GlRenderer>(false);
    renderer->setQuality(o.quality);
    engine.setService<Renderer>(renderer);
    engine.input().setScreen({o.width, o.height, platform::dpiForHeight(o.height)});
    UiDrawList ui;
    engine.setPresenter([&](Scene& s) { present(*renderer, s, o.width, o.height, hooks, ui); });
    int status = 1;
    if (renderer->ready() && loadFirstScene(engine, o)) {
        int frames = o.frames > 0 ? o.frames : 1;
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
        status = savePng(o.screenshot, renderer->readPixels()) ? 0 : 1;
    }
    engine.setPresenter(nullptr);
    engine.setService<Renderer>(std::make_shared<NullRenderer>());
    renderer.reset();
    platform::closeOffscreen();
    return status;
}

} // namespace

bool parseWindowOptions(const std::vector<std::string>& args, WindowOptions& o, std::vector<std::string>& rest,
                        std::string& error) {
    auto fail = [&](std::string message) {
        error = std::move(message);
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool takesValue = a == "--frames" || a == "--quality" || a == "--window" || a == "--screenshot" || a == "--scene";
        if (takesValue && i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string v = takesValue ? args[++i] : std::string();
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--screenshot") o.screenshot = v;
        else if (a == "--scene") o.scene = v;
        else if (a == "--frames") {
            if (!parseInt(v, o.frames) || o.frames < 0) return fail("--frames takes a count, not " + v);
        } else if (a == "--quality") {
            if (!parseInt(v, o.quality) || o.quality < 0 || o.quality > 1) return fail("--quality takes 0 or 1, not " + v);
        } else if (a == "--window") {
            if (!parseSize(v, o.width, o.height)) return fail("--window takes WIDTHxHEIGHT, not " + v);
        } else {
            rest.push_back(a);
        }
    }
    return true;
}

int runHeadless(Engine& engine, const WindowOptions& o) {
    auto renderer = std::make_shared<NullRenderer>();
    engine.setService<Renderer>(renderer);
    const Screen& screen = engine.input().screen();
    engine.setPresenter([renderer, &screen](Scene& s) {
        renderer->beginFrame(screen.width, screen.height);
        renderer->renderScene(s);
        renderer->endFrame();
    });
    if (!loadFirstScene(engine, o)) return 1;
    for (int i = 0; o.frames < 0 || i < o.frames; ++i) engine.frame(1.0f / 60);
    engine.setPresenter(nullptr);
    return 0;
}

int runWindowed(Engine& engine, const WindowOptions& o, const RunnerHooks& hooks) {
    if (!o.screenshot.empty()) return runOffscreenShot(engine, o, hooks);
    platform::WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    if (!platform::openWindow(config)) return 1;
    auto renderer = std::make_shared<GlRenderer>(true);
    renderer->setQuality(o.quality);
    engine.setService<Renderer>(renderer);
    UiDrawList ui;
    engine.setPresenter([&](Scene& s) {
        platform::PixelSize d = platform::drawableSize();
        present(*renderer, s, d.width, d.height, hooks, ui);
    });
    // The screen's size is known before the scene wakes, so its first frame lays out right.
    platform::pollEvents(engine.input());
    int status = renderer->ready() && loadFirstScene(engine, o) ? 0 : 1;
    double period = 1.0 / std::max(o.targetFrameRate, 1);
    double last = platform::now();
    for (int i = 0; status == 0 && (o.frames < 0 || i < o.frames); ++i) {
        if (!platform::pollEvents(engine.input())) break;
        double t = platform::now();
        engine.frame(float(t - last));
        last = t;
        platform::swapBuffers();
        // Vsync usually paces the loop; this keeps it near the target when the display does not.
        platform::sleepSeconds(period - (platform::now() - t) - 0.001);
    }
    engine.setPresenter(nullptr);
    engine.setService<Renderer>(std::make_shared<NullRenderer>());
    renderer.reset();
    platform::closeWindow();
    return status;
}

} // namespace bb
