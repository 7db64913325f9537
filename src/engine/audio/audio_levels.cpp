/*
 * Measures a clip's loudness and builds looped excerpts from its samples. Levels are taken over
 * interleaved samples, with all channels counted together.
 */
#include "engine/audio/audio_levels.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace bb {

AudioLevels measureLevels(const AudioClip& clip, float windowSeconds) {
    AudioLevels levels;
    const std::vector<float>& s = clip.samples;
    if (s.empty()) return levels;
    double total = 0;
    for (float v : s) {
        levels.peak = std::max(levels.peak, std::fabs(v));
        if (std::fabs(v) >= 1) ++levels.clippedSamples;
        total += double(v) * v;
    }
    levels.rms = float(std::sqrt(total / double(s.size())));
    // Half a second of stereo at 48000 Hz is 48000 samples. The clamp makes a shorter clip one
    // single window and keeps the step below from being 0.
    const size_t window = std::clamp(size_t(windowSeconds * float(clip.sampleRate) * float(clip.channels)),
                                     size_t(1), s.size());
    double quietest = -1;
    // Windows do not overlap, and a tail shorter than a window is left out.
    for (size_t start = 0; start + window <= s.size(); start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i) sum += double(s[i]) * s[i];
        if (quietest < 0 || sum < quietest) quietest = sum;
    }
    levels.quietestRms = float(std::sqrt(std::max(quietest, 0.0) / double(window)));
    return levels;
}

// A level of 0.5 gives about -6 dB; the cutoff 1e-6 is itself -120 dB, so the two branches meet.
float toDecibels(float level) { return level > 1e-6f ? 20 * std::log10(level) : -120.0f; }

std::shared_ptr<AudioClip> loopedExcerpt(const AudioClip& clip, float seconds) {
    auto out = std::make_shared<AudioClip>();
    out->name = clip.name;
    out->sampleRate = clip.sampleRate;
    out->channels = clip.channels;
    const size_t count = size_t(std::max(seconds, 0.0f) * float(clip.sampleRate)) * size_t(clip.channels);
    // Returning here keeps the modulo below from dividing by zero.
    if (clip.samples.empty()) return out;
    out->samples.resize(count);
    for (size_t i = 0; i < count; ++i) out->samples[i] = clip.samples[i % clip.samples.size()];
    return out;
}

} // namespace bb
