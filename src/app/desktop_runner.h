#pragma once
// Running the engine on the desktop: in a window, or offscreen for a screenshot.
#include <functional>

#include "app/options.h"

namespace bb {

class Engine;
class Scene;
struct UiDrawList;

struct RunnerHooks {
    /// Fills the UI draw list for the frame (after the scene is drawn, before it is shown).
    std::function<void(Scene&, UiDrawList&)> buildUi;
};

/// Opens the window (or an offscreen context when a screenshot is asked for), loads
/// `options.scene` and runs the frame loop; returns the exit status.
int runWindowed(Engine& engine, const Options& options, const RunnerHooks& hooks = {});

} // namespace bb
