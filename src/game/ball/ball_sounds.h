#pragma once
// The ball's sounds, synthesised in code so the game ships no sound files: mono float samples
// in -1..1 that the audio mixer plays as clips.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_synth.h"
#include "game/ball/ball_stage.h"

namespace bb {

class AudioSource;

/// The sound's name ("hit", "metal", ...), also its clips' name.
std::string_view ballSoundName(BallSound sound);
/// One clip of the sound; `variant` picks one of a few takes (hits and boings come in lists).
SynthClip synthesizeBallSound(BallSound sound, int variant = 0);
/// How many takes each sound has.
int ballSoundVariants(BallSound sound);

/// The take as a clip for the mixer, deferred (made when first heard) and kept.
std::shared_ptr<AudioClip> ballSoundClip(BallSound sound, int variant = 0);
/// Lets `stage` play its sounds on `source` (the controller's), a random take each time.
void installBallSounds(BallStage& stage, AudioSource& source);

} // namespace bb
