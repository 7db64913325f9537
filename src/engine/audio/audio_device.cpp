#include "engine/audio/audio_device.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace bb {

void NullAudioDevice::update(float unscaledSeconds) {
    pendingFrames_ += std::max(0.0f, unscaledSeconds) * double(mixer_.sampleRate());
    int frames = int(pendingFrames_);
    pendingFrames_ -= frames;
    constexpr int kChunk = 1024;
    scratch_.resize(kChunk * 2);
    for (; frames > 0; frames -= kChunk)
        mixer_.render(scratch_.data(), std::min(frames, kChunk));
}

AudioDevice& audioDevice(Engine& engine) {
    if (AudioDevice* d = engine.service<AudioDevice>()) return *d;
    return engine.setService<AudioDevice>(std::make_shared<NullAudioDevice>());
}

} // namespace bb
