#pragma once
// Ready-made effects built with the synthesiser, and the models for the game's own sounds.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace bb {

/// A short bubbly pop (a tap, a block bursting).
std::shared_ptr<AudioClip> synthPop(int sampleRate = 48000);
/// A springy, wobbling rise (a bounce off something).
std::shared_ptr<AudioClip> synthBoing(int sampleRate = 48000);
/// Filtered noise that swells and fades (something flying past).
std::shared_ptr<AudioClip> synthWoosh(int sampleRate = 48000);
/// Two bright notes, a fourth apart (a coin picked up).
std::shared_ptr<AudioClip> synthCoin(int sampleRate = 48000);

} // namespace bb
