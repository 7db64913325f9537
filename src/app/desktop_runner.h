#pragma once
// Running the engine on the desktop: in a window, or offscreen for a screenshot.
#include "app/options.h"

namespace bb {

class Engine;

/// Opens the window (or an offscreen context when a screenshot is asked for), loads
/// `options.scene` and runs the frame loop; returns the exit status.
int runWindowed(Engine& engine, const Options& options);

} // namespace bb
