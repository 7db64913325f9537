#pragma once
// A sound as PCM samples made in code (the game ships no sound files).
#include <memory>
#include <string>
#include <vector>

namespace bb {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;     ///< frames per second
    int channels = 1;           ///< 1 (mono) or 2 (interleaved left, right)
    std::vector<float> samples; ///< -1..1

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    /// Length in seconds.
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0; }
    /// A mono clip from samples.
    static std::shared_ptr<AudioClip> mono(std::string name, int sampleRate, std::vector<float> samples);
};

} // namespace bb
