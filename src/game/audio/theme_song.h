#pragma once
// The game's song, made by the synthesiser: 32 bars of a bright pop tune at 120 beats a minute
// (64 s) that loops seamlessly. Four sections of eight bars take turns, so it does not tire:
// the tune on a soft square lead, a sung-back answer, the tune again on a flute over plucked
// chords, and a half-time bridge over pads that leads back to the start.
#include <memory>

namespace bb {

struct AudioClip;

/// The song, made on first use (about a second of work) and kept for the run.
std::shared_ptr<AudioClip> themeSong();

/// Makes the song afresh; `themeSong` keeps one.
std::shared_ptr<AudioClip> buildThemeSong();

} // namespace bb
