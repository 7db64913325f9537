#pragma once
#include "app/options.h"

namespace bb {

class Engine;

/// Sets `engine` up for running without a window: null backends, nothing shown.
void prepareHeadless(Engine& engine);
/// Loads `options.scene` and runs the frame loop with null backends and fixed 1/60 s steps;
/// prints a one-line summary.
int runHeadless(Engine& engine, const Options& options);

} // namespace bb
