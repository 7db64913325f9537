#pragma once
// What a platform backend provides: a window with a GL ES 3.0 context, its events turned into
// Input, presentation, the main loop, a clock, the sound output, haptics and lasting storage, and
// an offscreen GL context for runs without a display. The build picks one backend folder:
// backend/desktop/ (SDL2 and EGL) or backend/web/ (emscripten's html5.h, WebGL 2, Web Audio and
// IndexedDB). Nothing outside these folders includes SDL or emscripten headers.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bb {
class AudioDevice;
class Haptics;
class Input;
} // namespace bb

namespace bb::platform {

struct WindowConfig {
    std::string title = "Beakball";
    int width = 540, height = 960; ///< window size in screen points (portrait); the browser fills the page
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

struct PixelSize {
    int width = 0, height = 0;
};

/// Opens the window (the page's canvas in a browser) and makes its GL ES 3.0 context current;
/// false (and a log line) on failure.
bool openWindow(const WindowConfig& config);
void closeWindow();
/// Size of the window's framebuffer in pixels; larger than windowSize on high-density screens.
PixelSize drawableSize();
/// Size of the window in screen points.
PixelSize windowSize();
/// Feeds pending events into `input` (pointer in drawable pixels, origin bottom-left; the first
/// finger is the pointer, a second one is ignored) and updates its screen facts. The application
/// going to the background (a minimised window, a hidden tab) calls `onPause(true)`, coming back
/// `onPause(false)`. Returns false once the user asked to quit.
bool pollEvents(Input& input, const std::function<void(bool paused)>& onPause = {});
/// Shows the finished frame (waits for the display's refresh when vsync is on; the browser shows
/// it when the frame callback returns).
void swapBuffers();
void setFullscreen(bool on);
bool isFullscreen();

/// One frame per call, as long as it says so.
class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    /// Runs one frame; false once the loop should end.
    virtual bool frame() = 0;
    /// Tears the run down after the last frame; returns the exit status.
    virtual int finish() = 0;
};

/// Calls `loop->frame()` once per displayed frame, near `framesPerSecond` where the display does
/// not pace it. The desktop loops here and returns finish()'s status; the browser hands the loop
/// to its frame callback and returns 0 at once, the loop then living as long as the page.
int runMainLoop(std::unique_ptr<FrameLoop> loop, int framesPerSecond);

/// Makes a GL ES 3.0 context with no window and no display (Mesa's surfaceless EGL) current,
/// opening it on first use. False, with the reason in the log, when the system cannot give one.
bool openOffscreen();
void closeOffscreen();

/// Seconds from a steady clock.
double now();

/// The platform's sound output (48 kHz stereo float, or the rate the device offers), or the null
/// device when none opens.
std::shared_ptr<AudioDevice> openAudioDevice(int sampleRate = 48000);
/// The device's haptic pulses; the null haptics where there are none (the desktop).
std::shared_ptr<Haptics> openHaptics();
/// Readies the platform's lasting storage and returns its folder (the browser's: a folder kept in
/// IndexedDB, copied there after every saved file); empty where the application's usual data
/// folder is lasting already (the desktop, node).
std::filesystem::path openStorage();
/// The player handed the page a file (its "Import save" item or a drop): `handler` checks and
/// keeps the bytes and returns what to tell the player. The desktop never calls it (a save file
/// is simply copied into the data folder there).
void setFileImportHandler(std::function<std::string(std::string_view bytes)> handler);

/// Dots per inch the game assumes for a screen `height` pixels tall: a full bend of the stick
/// (a drag of one inch) then takes a sixth of the height, whatever the window's size.
inline float dpiForHeight(int height) { return float(height) / 6.0f; }

} // namespace bb::platform
