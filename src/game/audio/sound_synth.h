#pragma once
// The small synthesiser the game's sounds are made with: decaying partials, filtered noise and
// gliding tones mixed into mono float samples at kSoundRate, then faded and normalised.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/mathf.h"

namespace bb {

inline constexpr int kSoundRate = 44100; ///< samples per second

/// A sound's name and its samples in -1..1.
struct SynthClip {
    std::string_view name;
    std::vector<float> samples;
    float seconds() const { return float(samples.size()) / kSoundRate; }
};

inline float semitones(int n) { return std::pow(2.0f, float(n) / 12); }

inline constexpr float kTau = 2 * kPi;

/// One sound being made: `seconds` long, its noise repeatable from `seed`.
struct Synth {
    std::vector<float> out;
    uint32_t noiseState;
    explicit Synth(float seconds, uint32_t seed) : out(size_t(seconds * kSoundRate), 0.0f), noiseState(seed) {}
    float t(size_t i) const { return float(i) / kSoundRate; }
    float noise() { // white noise in -1..1, repeatable
        noiseState = noiseState * 1664525u + 1013904223u;
        return float(noiseState >> 8) / float(1 << 23) - 1.0f;
    }
    /// A decaying partial: `freq` Hz, gain, decay time constant in seconds, start time.
    void partial(float freq, float gain, float decay, float start = 0) {
        for (size_t i = size_t(start * kSoundRate); i < out.size(); ++i) {
            float s = t(i) - start;
            out[i] += gain * std::exp(-s / decay) * std::sin(kTau * freq * s);
        }
    }
    /// Noise through a one-pole low-pass of `cutoff` Hz, shaped by a decay.
    void noiseBurst(float cutoff, float gain, float decay, bool highPass = false) {
        float a = 1 - std::exp(-kTau * cutoff / kSoundRate), low = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            float n = noise();
            low += a * (n - low);
            out[i] += gain * std::exp(-t(i) / decay) * (highPass ? n - low : low);
        }
    }
    /// A tone at `freqAt(s)` Hz `s` seconds in, rising over `attack` seconds and fading to the end.
    template <class F> void glide(F freqAt, float gain, float attack) {
        float phase = 0, len = float(out.size()) / kSoundRate;
        for (size_t i = 0; i < out.size(); ++i) {
            float s = t(i);
            phase += kTau * freqAt(s) / kSoundRate;
            float env = std::min(s / attack, 1.0f) * std::pow(1 - s / len, 2.0f);
            out[i] += gain * env * std::sin(phase);
        }
    }
    /// Short fades at both ends (no clicks) and a peak of `peak`.
    std::vector<float> finish(float peak = 0.8f) {
        size_t fade = std::min(out.size() / 4, size_t(kSoundRate / 500));
        for (size_t i = 0; i < fade; ++i) {
            float g = float(i) / float(fade);
            out[i] *= g;
            out[out.size() - 1 - i] *= g;
        }
        float m = 0;
        for (float v : out) m = std::max(m, std::fabs(v));
        if (m > 0)
            for (float& v : out) v *= peak / m;
        return std::move(out);
    }
};


} // namespace bb
