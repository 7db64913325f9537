/*
 * Builds mono clips by summing tones sample by sample. Synth::render() runs each tone through the
 * oscillator, the optional low-pass and the envelope, then adds it to a buffer shared by the
 * tones. build() scales the finished mix if it is too loud and wraps it in a clip. Phase, noise
 * and filter state are local to one render() call, so tones do not disturb each other.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace bb {

float Envelope::level(float t, float held) const {
    auto attackDecay = [this](float u) {
        if (u < 0) return 0.0f;
        // With a zero attack this test fails for every u that reaches it, so there is no division
        // by zero; decay works the same way.
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < held) return attackDecay(t);
    if (release <= 0 || t >= held + release) return 0;
    // Release falls from the level reached at `held`, so a note let go during its attack does not
    // jump. With attack 0.1, held 0.05 and release 0.1, the level is 0.5 at 0.05 s and 0.25 at 0.1
    // s.
    return attackDecay(held) * (1 - (t - held) / release);
}

float oscillator(Wave w, float phase, float duty, uint32_t& noise) {
    phase -= std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(2 * kPi * phase);
    case Wave::Square:
        return phase < duty ? 1.0f : -1.0f;
    case Wave::Triangle:
        return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
        return 2 * phase - 1;
    case Wave::Noise:
        noise = noise * 1664525u + 1013904223u; // a fixed LCG: the same seed makes the same sound
        // The top 24 bits over 2^23 span 0 to 2, shifted to -1..1.
        return float(noise >> 8) / float(1u << 23) - 1;
    }
    return 0;
}

float LowPass::process(float in, float hz, float q, int sampleRate) {
    // The cap at a sixth of the rate keeps f at or below 1, since 2 * sin(pi / 6) = 1.
    float f = 2 * std::sin(kPi * std::min(hz, sampleRate / 6.0f) / float(sampleRate));
    float damping = 1 / std::max(q, 0.5f);
    low_ += f * band_;
    float high = in - low_ - damping * band_;
    band_ += f * high;
    return low_;
}

void Synth::render(const Tone& t, int sampleRate, std::vector<float>& out) {
    const size_t start = size_t(std::max(0.0f, t.delay) * sampleRate);
    const size_t count = size_t(t.length() * sampleRate);
    // Never shrinks, so samples of earlier tones survive.
    out.resize(std::max(out.size(), start + count), 0.0f);
    uint32_t noise = t.seed;
    LowPass filter;
    double phase = 0;
    const bool filtered = t.lowPassStartHz > 0 && t.lowPassEndHz > 0;
    const bool sweeps = t.endHz != t.startHz; // pow per sample only when the pitch moves
    for (size_t i = 0; i < count; ++i) {
        const float time = float(i) / float(sampleRate);
        float hz = t.startHz;
        // Equal times give equal ratios: 400 to 1600 Hz passes 800 Hz halfway through `held`, then
        // stays at 1600.
        if (sweeps) hz *= std::pow(t.endHz / t.startHz, t.held > 0 ? std::min(1.0f, time / t.held) : 1.0f);
        if (t.vibratoHz > 0)
            hz *= std::exp2(t.vibratoSemitones / 12 * std::sin(2 * kPi * t.vibratoHz * time));
        float s = oscillator(t.wave, float(phase), t.duty, noise);
        // Accumulating phase keeps the wave continuous while hz changes; wrapping it preserves
        // precision in the float conversion.
        phase += double(hz) / sampleRate;
        phase -= std::floor(phase);
        if (filtered) {
            float cutoff = t.lowPassStartHz;
            if (t.lowPassEndHz != t.lowPassStartHz)
                cutoff *= std::pow(t.lowPassEndHz / t.lowPassStartHz, float(i) / float(count));
            s = filter.process(s, cutoff, t.resonance, sampleRate);
        }
        out[start + i] += s * t.volume * t.envelope.level(time, t.held);
    }
}

std::shared_ptr<AudioClip> Synth::build(std::string name, float peak) const {
    std::vector<float> samples;
    for (const Tone& t : tones_)
        render(t, sampleRate_, samples);
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // One factor for the whole clip keeps the balance between tones.
    if (loudest > peak && loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
    return AudioClip::mono(std::move(name), sampleRate_, std::move(samples));
}

std::shared_ptr<AudioClip> Synth::deferred(std::string name, float peak) const {
    // The lambda holds a copy of the synth, so the original may be gone when the clip is made.
    return AudioClip::deferred(name, [synth = *this, name, peak] { return synth.build(name, peak); });
}

} // namespace bb
