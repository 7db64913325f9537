// The desktop window, its GL ES context and its events, on SDL2.
#include <SDL.h>

#include <optional>

#include "engine/backend/platform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace bb::platform {
namespace {

// Null while no window is open. The size, swap and fullscreen functions test it, so without a
// window they do nothing or return zeros or false.
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
// The finger that acts as the primary pointer; others are ignored until it lifts.
SDL_FingerID primaryFinger = 0;
// primaryFinger has a meaning only while this is true, so finger events test this flag first.
bool fingerDown = false;
// True once a minimise has been reported as a pause. SDL also sends RESTORED when a maximised
// window returns to normal size, and without this flag that would count as coming back from the
// background.
bool minimized = false;

// Writes `out` only when it returns true; the caller leaves its key unset and must drop it on
// false. These are SDL keycodes, which follow the keyboard layout, not the key's place.
bool mapKey(SDL_Keycode code, Key& out) {
    switch (code) {
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN: out = Key::Return; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_DELETE: out = Key::Delete; return true;
    case SDLK_HOME: out = Key::Home; return true;
    case SDLK_END: out = Key::End; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_F1: out = Key::F1; return true;
    case SDLK_F2: out = Key::F2; return true;
    case SDLK_F3: out = Key::F3; return true;
    case SDLK_F11: out = Key::F11; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_r: out = Key::R; return true;
    case SDLK_s: out = Key::S; return true;
    case SDLK_LALT: out = Key::LeftAlt; return true;
    default: return false;
    }
}

// Window points (origin top-left) to drawable pixels (origin bottom-left).
Vec2 fromWindowPoint(int x, int y) {
    PixelSize win = windowSize(), draw = drawableSize();
    // On high-density screens the two sizes differ. With a 540x960 window and a 1080x1920 drawable
    // both scales are 2, so point (100, 200) becomes (200, 1920 - 400) = (200, 1520). A zero
    // window size falls back to scale 1 and avoids the division.
    float sx = win.width > 0 ? float(draw.width) / float(win.width) : 1;
    float sy = win.height > 0 ? float(draw.height) / float(win.height) : 1;
    return {float(x) * sx, float(draw.height) - float(y) * sy};
}

// Touch positions come normalised to 0..1 from the top-left.
Vec2 fromTouch(float x, float y) {
    PixelSize draw = drawableSize();
    // No window size is needed, as the input is a fraction already: (0.25, 0.25) on a 1080x1920
    // drawable gives (270, 1440).
    return {x * float(draw.width), (1 - y) * float(draw.height)};
}

// Turns one event into at most one queued input entry. Positions are converted here, with the
// sizes the window has at this moment.
void handle(const SDL_Event& e, Input& input) {
    using T = PointerEvent::Type;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as synthetic mouse events; the finger events carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        input.queuePointer({e.type == SDL_MOUSEBUTTONDOWN ? T::Down : T::Up, fromWindowPoint(e.button.x, e.button.y)});
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        input.queuePointer({T::Move, fromWindowPoint(e.motion.x, e.motion.y)});
        return;
    case SDL_FINGERDOWN:
        // A second finger neither moves the pointer nor presses it again while the first one is
        // down.
        if (fingerDown) return;
        fingerDown = true;
        primaryFinger = e.tfinger.fingerId;
        input.queuePointer({T::Down, fromTouch(e.tfinger.x, e.tfinger.y)});
        return;
    case SDL_FINGERMOTION:
        if (fingerDown && e.tfinger.fingerId == primaryFinger)
            input.queuePointer({T::Move, fromTouch(e.tfinger.x, e.tfinger.y)});
        return;
    case SDL_FINGERUP:
        // Only the primary finger's lift ends the drag. Another finger lifting must not clear
        // fingerDown, or the drag would stop halfway.
        if (!fingerDown || e.tfinger.fingerId != primaryFinger) return;
        fingerDown = false;
        input.queuePointer({T::Up, fromTouch(e.tfinger.x, e.tfinger.y)});
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key thus gives one down and one up. Repeated characters still arrive through
        // SDL_TEXTINPUT.
        if (e.key.repeat) return;
        Key k;
        if (!mapKey(e.key.keysym.sym, k)) return;
        bool down = e.type == SDL_KEYDOWN;
        // Toggles on the press alone, otherwise the release would switch straight back. F11 is
        // still queued for the game afterwards.
        if (down && k == Key::F11) setFullscreen(!isFullscreen());
        input.queueKey(k, down);
        return;
    }
    // Typed text comes as UTF-8 with layout and modifiers applied, so it is kept apart from the
    // key events.
    case SDL_TEXTINPUT:
        input.queueText(e.text.text);
        return;
    default: return;
    }
}

// Phones send the app events; a desktop window goes to the background by being minimised.
std::optional<bool> pauseChange(const SDL_Event& e) {
    if (e.type == SDL_APP_DIDENTERBACKGROUND) return true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) return false;
    if (e.type != SDL_WINDOWEVENT) return std::nullopt;
    // The flag test lets a repeated minimise event pass without a second pause.
    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
        minimized = true;
        return true;
    }
    if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized) {
        minimized = false;
        return false;
    }
    // No value means the event is no pause change, and pollEvents hands it to handle(), which
    // ignores the remaining window events.
    return std::nullopt;
}

} // namespace

bool openWindow(const WindowConfig& config) {
    // On X11, SDL would otherwise bring up GLX first only to learn that an ES context takes EGL:
    // with Mesa that is a second driver screen with its own threads (about 2 MiB).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("window: SDL could not start: ") + SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Makes SDL send mouse events for touches as well; they carry SDL_TOUCH_MOUSEID, by which
    // handle() drops them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // The GL attributes have to be set before SDL_CreateWindow, because the window's pixel format
    // is chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Without multisampling the renderer draws straight into the window, so it needs depth;
    // multisampled frames are drawn into the renderer's own buffers and copied here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // High density lets the drawable be larger than the window's size in points, which is why
    // fromWindowPoint scales.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop kind of fullscreen keeps the display's current mode and covers the screen with
    // the window.
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                              config.height, flags);
    if (!window) {
        logError(std::string("window: could not open: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        logError(std::string("window: no OpenGL ES 3.0 context: ") + SDL_GetError());
        // The window exists but the context does not; closeWindow copes with that, and it shuts
        // SDL down too.
        closeWindow();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // A non-zero result means the driver refused the interval. The window is still usable, so this
    // is only logged, and only when vsync was asked for.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync) logInfo("window: no vsync; frames are paced by the clock");
    return true;
}

// Works on a half-opened window as well, since each handle is tested. The context goes before the
// window it was made for, and clearing `minimized` lets a later window start as not paused.
void closeWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    minimized = false;
    SDL_Quit();
}

PixelSize drawableSize() {
    PixelSize s;
    if (window) SDL_GL_GetDrawableSize(window, &s.width, &s.height);
    return s;
}

PixelSize windowSize() {
    PixelSize s;
    if (window) SDL_GetWindowSize(window, &s.width, &s.height);
    return s;
}

// Empties SDL's whole queue on each call. A quit request only changes the result, so events queued
// behind it are still delivered.
bool pollEvents(Input& input, const std::function<void(bool paused)>& onPause) {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        else if (std::optional<bool> paused = pauseChange(e)) {
            // Called in the middle of the queue, so the pause reaches the application before any
            // later events are handled.
            if (onPause) onPause(*paused);
        } else handle(e, input);
    }
    PixelSize d = drawableSize();
    // Set after the queue is empty, so a resize in this round already counts. A drawable 960
    // pixels tall gives 160 dots per inch.
    input.setScreen({d.width, d.height, dpiForHeight(d.height)});
    return running;
}

void swapBuffers() {
    if (window) SDL_GL_SwapWindow(window);
}

void setFullscreen(bool on) {
    if (window) SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The desktop flag includes the plain fullscreen bit, so this test is true for either kind of
// fullscreen.
bool isFullscreen() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

} // namespace bb::platform
