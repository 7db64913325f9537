// The page's canvas as the window: a WebGL 2 context, touch and mouse as the pointer, a few keys,
// the tab's visibility as the application's background, and full screen on the first tap.
#include <emscripten/html5.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/backend/platform.h"
#include "engine/backend/web/web_page.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace bb::platform {
namespace {

// A CSS selector, by which the html5.h calls find the canvas.
constexpr const char* kCanvas = "#canvas";

// 0 means no context; valid handles are positive.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
// The browser delivers events between frames, when no Input is at hand. The callbacks collect them
// in these lists and pollEvents passes them on.
std::vector<PointerEvent> pointerEvents;
std::vector<std::pair<Key, bool>> keyEvents;
// Holds only the latest visibility change: a tab hidden and shown again between two polls reports
// just the return.
std::optional<bool> pendingPause;
// The finger that acts as the pointer; others are ignored until it lifts.
long primaryFinger = 0;
bool fingerDown = false;
// True while a press that began on the canvas is held. Releases are heard on the whole window, so
// this tells the game's own from those of clicks elsewhere on the page.
bool mouseDown = false;
// Full screen is requested on the first touch only, so a player who leaves it is not forced back
// by the next tap.
bool firstTouchSeen = false;

// Canvas CSS pixels (origin top-left) to drawable pixels (origin bottom-left).
Vec2 fromCanvas(long x, long y) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    PixelSize d = drawableSize();
    // A canvas of 400x800 CSS pixels with a backing store of 800x1600 gives scale 2, so (100, 200)
    // becomes (200, 1600 - 400) = (200, 1200). A canvas without a size uses scale 1.
    float sx = cssW > 0 ? float(d.width / cssW) : 1, sy = cssH > 0 ? float(d.height / cssH) : 1;
    return {float(x) * sx, float(d.height) - float(y) * sy};
}

// Finds a touch that changed in this event: the one with `id`, or the first when no id is given.
// The event also lists fingers that did not change, hence the isChanged test. The result points
// into the event and must not outlive the callback.
const EmscriptenTouchPoint* changedTouch(const EmscriptenTouchEvent& e, std::optional<long> id) {
    for (int i = 0; i < e.numTouches; ++i)
        if (e.touches[i].isChanged && (!id || e.touches[i].identifier == *id)) return &e.touches[i];
    return nullptr;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    using T = PointerEvent::Type;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        // Browsers let sound start and the page go full screen only inside a gesture.
        web::unlockAudio();
        if (!firstTouchSeen) web::requestFullscreen();
        firstTouchSeen = true;
        // While a finger is down, further ones are not even looked up; they can still unlock the
        // sound above.
        const EmscriptenTouchPoint* t = fingerDown ? nullptr : changedTouch(*e, std::nullopt);
        if (t) {
            fingerDown = true;
            primaryFinger = t->identifier;
            pointerEvents.push_back({T::Down, fromCanvas(t->targetX, t->targetY)});
        }
    } else if (const EmscriptenTouchPoint* t = fingerDown ? changedTouch(*e, primaryFinger) : nullptr) {
        // A cancelled touch, for instance one the system takes over, counts as a lift; otherwise
        // the pointer would stay pressed.
        bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        if (lifted) fingerDown = false;
        pointerEvents.push_back({lifted ? T::Up : T::Move, fromCanvas(t->targetX, t->targetY)});
    }
    return EM_TRUE; // no scrolling, zooming or emulated mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    using T = PointerEvent::Type;
    // Only the left button acts. Other buttons are left to the browser; moves are let through
    // whatever the field says, since no button changes during them.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        web::unlockAudio();
        mouseDown = true;
        pointerEvents.push_back({T::Down, fromCanvas(e->targetX, e->targetY)});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouseDown) {
        mouseDown = false;
        pointerEvents.push_back({T::Up, fromCanvas(e->targetX, e->targetY)});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        pointerEvents.push_back({T::Move, fromCanvas(e->targetX, e->targetY)});
    return EM_TRUE;
}

// Compares the event's `code`, which names the key's physical place, so the letters do not follow
// the keyboard layout. Keys not in the table, such as F11, stay with the browser.
std::optional<Key> mapKey(const char* code) {
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Enter", Key::Return},    {"Backspace", Key::Backspace},
        {"Delete", Key::Delete}, {"Home", Key::Home},     {"End", Key::End},
        {"Tab", Key::Tab},       {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"F1", Key::F1},       {"F2", Key::F2},           {"F3", Key::F3},
        {"KeyD", Key::D},        {"KeyR", Key::R},       {"KeyS", Key::S},
    };
    for (auto [name, key] : kKeys)
        if (std::strcmp(code, name) == 0) return key;
    return std::nullopt;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    // A repeat is treated like an unknown key: it is not queued, and the browser keeps its default
    // action.
    std::optional<Key> key = e->repeat ? std::nullopt : mapKey(e->code);
    if (key) keyEvents.push_back({*key, type == EMSCRIPTEN_EVENT_KEYDOWN});
    // True suppresses the browser's own action, such as scrolling on Space or moving the focus on
    // Tab.
    return key ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // Only noted here; pollEvents calls the application's handler from inside a frame.
    pendingPause = e->hidden != 0;
    return EM_FALSE;
}

// The canvas's backing store follows its CSS size at the screen's density.
void fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    // Adding 0.5 rounds to the nearest pixel: 411 CSS pixels at ratio 2.625 are 1078.875, which
    // becomes 1079.
    int w = int(cssW * ratio + 0.5), h = int(cssH * ratio + 0.5);
    PixelSize now = drawableSize();
    // Setting a canvas's size clears it, even to the same value, so this happens only on a real
    // change. A zero size, as for a canvas not laid out, is skipped.
    if (w > 0 && h > 0 && (w != now.width || h != now.height)) emscripten_set_canvas_element_size(kCanvas, w, h);
}

void listen() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    // Released outside the canvas still ends the drag.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    // Keys are heard on the window because a canvas does not get the keyboard focus by itself.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
}

} // namespace

// The configuration is not used: the page's layout decides the size, and the browser paces the
// frames.
bool openWindow(const WindowConfig&) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // WebGL 2 is the browser's counterpart of OpenGL ES 3.0.
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The renderer draws into its own buffers and only copies the result here.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context = emscripten_webgl_create_context(kCanvas, &attrs);
    // Failures come back as zero or a negative code. Storing 0 keeps closeWindow from destroying a
    // context that was not made.
    if (context <= 0) {
        logError("window: this browser gives no WebGL 2 context");
        context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context);
    // Sizes the backing store now, so drawableSize is right before the first poll.
    fitCanvas();
    listen();
    return true;
}

void closeWindow() {
    if (context) emscripten_webgl_destroy_context(context);
    context = 0;
}

// The size of the backing store, not of the canvas on the page; windowSize gives the latter in CSS
// pixels.
PixelSize drawableSize() {
    PixelSize s;
    emscripten_get_canvas_element_size(kCanvas, &s.width, &s.height);
    return s;
}

PixelSize windowSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {int(w), int(h)};
}

// Fits the canvas first, so the screen size reported below is this frame's. Pointer events are
// passed on before the keys, whatever order they came in between the two lists; within each list
// the order is kept. The result is true in every case, as no quit event is collected here.
bool pollEvents(Input& input, const std::function<void(bool paused)>& onPause) {
    fitCanvas();
    for (const PointerEvent& e : pointerEvents)
        input.queuePointer(e);
    pointerEvents.clear();
    for (auto [key, down] : keyEvents)
        input.queueKey(key, down);
    keyEvents.clear();
    if (pendingPause && onPause) onPause(*pendingPause);
    // Cleared even without a handler, so an old change is not reported to a handler given later.
    pendingPause.reset();
    PixelSize d = drawableSize();
    input.setScreen({d.width, d.height, dpiForHeight(d.height)});
    return true;
}

void swapBuffers() {}

void setFullscreen(bool on) {
    if (on) web::requestFullscreen();
    else emscripten_exit_fullscreen();
}

bool isFullscreen() {
    EmscriptenFullscreenChangeEvent status;
    // The status is filled in only on success, so the result has to be tested before the field is
    // read.
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

bool openOffscreen() {
    logWarning("offscreen: the browser has no offscreen OpenGL ES context");
    return false;
}

void closeOffscreen() {}

} // namespace bb::platform
