#pragma once
// The player's sound switch: muted, the whole game is silent (music, ambience and effects), not
// just one source, because everything meets in the device's mixer.
namespace bb {

class Engine;

/// Silences (or restores) everything the game plays.
void applySoundSwitch(Engine& engine, bool muted);

} // namespace bb
