#pragma once
// A small synthesiser for the game's sound effects: oscillators with pitch sweeps and vibrato,
// noise, ADSR envelopes and a resonant low-pass with a cutoff sweep, mixed into one clip.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bb {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level 0..1.
struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.1f;
    /// The level `t` seconds after the start of a note held for `held` seconds.
    float level(float t, float held) const;
};

/// One voice of a sound: a wave whose frequency sweeps exponentially from `startHz` to `endHz`
/// while the note is held.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440, endHz = 440;
    float held = 0.2f; ///< seconds before the release starts
    float delay = 0;   ///< seconds from the start of the clip
    float volume = 0.5f;
    float duty = 0.5f; ///< square waves: fraction of the period that is high
    Envelope envelope;
    float vibratoHz = 0, vibratoSemitones = 0;
    /// Low-pass cutoff sweeping over the tone's whole length; 0 for none.
    float lowPassStartHz = 0, lowPassEndHz = 0;
    float resonance = 0.7f; ///< filter Q; 0.7 is flat, higher rings at the cutoff
    uint32_t seed = 1;      ///< noise seed, so sounds repeat exactly

    /// Held time plus release, seconds.
    float length() const { return held + envelope.release; }
};

/// The value of a wave at `phase` (0..1 of a period); `noise` is the generator state for Noise.
float oscillator(Wave w, float phase, float duty, uint32_t& noise);

/// A two-pole state-variable low-pass (Chamberlin), stable up to about a sixth of the rate.
class LowPass {
public:
    /// Filters one sample with the cutoff `hz` at `sampleRate`.
    float process(float in, float hz, float q, int sampleRate);

private:
    float low_ = 0, band_ = 0;
};

class Synth {
public:
    explicit Synth(int sampleRate = 48000) : sampleRate_(sampleRate) {}
    Synth& add(const Tone& t) {
        tones_.push_back(t);
        return *this;
    }
    /// Renders the tones into one mono clip; peaks above `peak` are scaled down to it.
    std::shared_ptr<AudioClip> build(std::string name, float peak = 0.9f) const;
    /// The clip build() would make, made only when a device that sounds first plays it.
    std::shared_ptr<AudioClip> deferred(std::string name, float peak = 0.9f) const;
    /// Renders one tone into `out` (mixed in at its delay), growing `out` as needed.
    static void render(const Tone& t, int sampleRate, std::vector<float>& out);

private:
    int sampleRate_;
    std::vector<Tone> tones_;
};

} // namespace bb
