#pragma once
// The random draws of level building come from the engine's one seedable generator.
namespace bb {

class Random;

/// The engine's generator (installed on first use when the run has none). The game controller
/// seeds it with level x 1234 before the level is built.
Random& levelRandom();

} // namespace bb
