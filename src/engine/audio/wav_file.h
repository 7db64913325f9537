#pragma once
// Clips as WAV files (16-bit PCM), for listening to and measuring the game's synthesised sound
// outside the game.
#include <string>

namespace bb {

struct AudioClip;

/// The bytes of a WAV file holding `clip` at its own rate and channel count; samples beyond
/// -1..1 are clipped.
std::string encodeWav(const AudioClip& clip);

} // namespace bb
