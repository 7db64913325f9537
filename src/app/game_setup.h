#pragma once
#include "app/options.h"

namespace bb {

class Engine;

/// Readies the game for a run: the publisher facade (cohort, videos, analytics log), a start
/// level written into the save file, and the game's resources and scenes.
void setupGame(Engine& engine, const Options& options);

} // namespace bb
