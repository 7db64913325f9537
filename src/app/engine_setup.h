#pragma once
#include "app/options.h"

namespace bb {

class Engine;

/// Installs the engine-wide services a run needs (application facts, settings, key-value store,
/// random, haptics) from the command line.
void setupEngineServices(Engine& engine, const Options& options);

} // namespace bb
