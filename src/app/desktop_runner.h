#pragma once
// Running the engine on the desktop: in a window, offscreen for a screenshot, or headless.
#include <functional>
#include <string>
#include <vector>

namespace bb {

class Engine;
class Scene;
struct UiDrawList;

/// The flags the runner understands.
struct WindowOptions {
    bool headless = false;       ///< --headless: no window, nothing drawn, fixed 1/60 s steps
    int frames = -1;             ///< --frames N: stop after N frames; -1 runs until closed
    std::string screenshot;      ///< --screenshot FILE: render offscreen, write a PNG after the frames
    std::string scene;           ///< --scene NAME: the scene to load first
    int width = 540, height = 960; ///< --window WxH: window (or screenshot) size
    bool fullscreen = false;     ///< --fullscreen
    int quality = 0;             ///< --quality 0|1
    int targetFrameRate = 60;    ///< frames per second the loop paces itself to
};

/// Reads the runner's flags from `args`; other arguments are returned in `rest` for the caller.
/// A malformed value gives false with a message in `error`.
bool parseWindowOptions(const std::vector<std::string>& args, WindowOptions& out, std::vector<std::string>& rest,
                        std::string& error);

struct RunnerHooks {
    /// Fills the UI draw list for the frame (after the scene is drawn, before it is shown).
    std::function<void(Scene&, UiDrawList&)> buildUi;
};

/// Opens the window (or an offscreen context when a screenshot is asked for), loads the scene
/// and runs the frame loop; returns the exit status.
int runWindowed(Engine& engine, const WindowOptions& options, const RunnerHooks& hooks = {});
/// Runs the frames with no window and a renderer that draws nothing; returns the exit status.
int runHeadless(Engine& engine, const WindowOptions& options);

} // namespace bb
