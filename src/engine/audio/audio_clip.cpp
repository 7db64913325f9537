#include "engine/audio/audio_clip.h"

namespace bb {

std::shared_ptr<AudioClip> AudioClip::mono(std::string name, int sampleRate, std::vector<float> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = sampleRate;
    c->channels = 1;
    c->samples = std::move(samples);
    return c;
}

} // namespace bb
