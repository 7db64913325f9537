#pragma once
// The home tower's sounds, synthesised like the ball's: the purchase button, a gift box landing,
// the clink of the box opening, three fanfares for a new piece, and the wooden disks cracking
// and breaking.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_synth.h"

namespace bb {

enum class HomeSound { Button, Bounce, Clink, Crack, Break };
inline constexpr int kCongratulationSounds = 3;

SynthClip synthesizeHomeSound(HomeSound sound);
/// Fanfare `index` (0 to kCongratulationSounds - 1).
SynthClip synthesizeCongratulation(int index);

/// The sounds as clips for the mixer, made on first use and kept.
std::shared_ptr<AudioClip> homeSoundClip(HomeSound sound);
std::shared_ptr<AudioClip> congratulationClip(int index);

} // namespace bb
