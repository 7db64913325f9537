// The page's own facilities, reached through small pieces of JavaScript.
#include <emscripten/emscripten.h>

#include "engine/backend/web/web_page.h"

namespace bb::platform::web {

namespace {

// Asks for the whole document, not just the canvas, so the page's other elements stay visible. A
// refusal is swallowed.
EM_JS(void, requestFullscreenJs, (), {
    const page = document.documentElement;
    if (page.requestFullscreen) page.requestFullscreen({navigationUI: "hide"}).catch(() => {});
});

// Writes text such as "4.2 ms · 60 fps"; a page without the counter element shows nothing.
EM_JS(void, showFrameTimeJs, (double ms, double fps), {
    const counter = document.getElementById("frame-time");
    if (counter) counter.textContent = ms.toFixed(1) + " ms \u00b7 " + fps.toFixed(0) + " fps";
});

// Node defines neither global, which gives 0.
EM_JS(int, inBrowserJs, (), { return typeof window !== "undefined" && typeof document !== "undefined"; });

} // namespace

void requestFullscreen() { requestFullscreenJs(); }

void showFrameTime(double milliseconds, double framesPerSecond) { showFrameTimeJs(milliseconds, framesPerSecond); }

bool inBrowser() { return inBrowserJs() != 0; }

} // namespace bb::platform::web
