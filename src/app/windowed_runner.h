#pragma once
// Running the engine in a window (the desktop's, or the page's canvas), or offscreen for a screenshot.
#include <memory>

#include "app/options.h"
#include "engine/backend/platform.h"

namespace bb {

class Engine;

/// Opens the window, its sound and its renderer and loads `options.scene`; each frame() then
/// feeds the window's events to the engine, runs one frame and shows it, until the window
/// closes or `options.frames` have run. Null (logged) when the window or the scene does not open.
std::unique_ptr<platform::FrameLoop> openWindowed(Engine& engine, const Options& options);

/// Renders `options.frames` frames (at least one) offscreen and writes the last to
/// `options.screenshot`; returns the exit status.
int runOffscreenShot(Engine& engine, const Options& options);

/// The frame rate the game asks for through the settings; unlimited means the display's pace.
int targetFrameRate(Engine& engine);

} // namespace bb
