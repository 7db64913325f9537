#pragma once
// What a platform backend provides: a window with a GL ES 3.0 context, its events turned into
// Input, presentation, a clock, and an offscreen GL context for runs without a display.
// The desktop backend (SDL2 and EGL) lives in backend/sdl/; a browser backend is one more folder
// implementing these same functions.
#include <functional>
#include <string>

namespace bb {
class Input;
}

namespace bb::platform {

struct WindowConfig {
    std::string title = "Beakball";
    int width = 540, height = 960; ///< window size in screen points (portrait)
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

struct PixelSize {
    int width = 0, height = 0;
};

/// Opens the window and makes its GL ES 3.0 context current; false (and a log line) on failure.
bool openWindow(const WindowConfig& config);
void closeWindow();
/// Size of the window's framebuffer in pixels; larger than windowSize on high-density screens.
PixelSize drawableSize();
/// Size of the window in screen points.
PixelSize windowSize();
/// Feeds pending events into `input` (pointer in drawable pixels, origin bottom-left) and
/// updates its screen facts; F11 toggles full screen. A minimised window counts as the
/// application in the background: `onPause(true)` then `onPause(false)` when it is restored.
/// Returns false once the user asked to quit.
bool pollEvents(Input& input, const std::function<void(bool paused)>& onPause = {});
/// Shows the finished frame (waits for the display's refresh when vsync is on).
void swapBuffers();
void setFullscreen(bool on);
bool isFullscreen();

/// Makes a GL ES 3.0 context with no window and no display (Mesa's surfaceless EGL) current,
/// opening it on first use. False, with the reason in the log, when the system cannot give one.
bool openOffscreen();
void closeOffscreen();

/// Seconds from a steady clock.
double now();
void sleepSeconds(double seconds);

/// Dots per inch the game assumes for a screen `height` pixels tall: a full bend of the stick
/// (a drag of one inch) then takes a sixth of the height, whatever the window's size.
inline float dpiForHeight(int height) { return float(height) / 6.0f; }

} // namespace bb::platform
