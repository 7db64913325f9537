// The browser's main loop: the page calls one frame per display refresh; nothing may block.
#include <emscripten/emscripten.h>

#include "engine/backend/platform.h"
#include "engine/backend/web/web_page.h"

namespace bb::platform {

namespace {

// Averages the time the game's frames take, shown by the page twice a second.
struct FrameTimer {
    double windowStart = 0, busy = 0;
    int frames = 0;

    void add(double start, double end) {
        if (frames == 0 && windowStart == 0) windowStart = start;
        busy += end - start;
        ++frames;
        if (end - windowStart < 500) return;
        web::showFrameTime(busy / frames, frames * 1000.0 / (end - windowStart));
        windowStart = end;
        busy = 0;
        frames = 0;
    }
};

struct Running {
    std::unique_ptr<FrameLoop> loop;
    FrameTimer timer;
};

void frameCallback(void* data) {
    auto* running = static_cast<Running*>(data);
    double start = emscripten_get_now();
    if (running->loop->frame()) {
        running->timer.add(start, emscripten_get_now());
        return;
    }
    emscripten_cancel_main_loop();
    running->loop->finish();
    delete running;
}

} // namespace

double now() { return emscripten_get_now() / 1000.0; }

int runMainLoop(std::unique_ptr<FrameLoop> loop, int) {
    // The display's refresh paces the page; the game's rate setting caps nothing here.
    emscripten_set_main_loop_arg(frameCallback, new Running{std::move(loop), {}}, 0, false);
    return 0;
}

} // namespace bb::platform
