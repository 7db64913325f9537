#pragma once
// An audio device that counts as sounding, so deferred clips get made, yet plays to nowhere:
// it keeps time with the engine's clock as the null device does.
#include <chrono>
#include <thread>

#include "engine/audio/audio_device.h"

namespace bb::test {

struct SoundingDevice : NullAudioDevice {
    bool isOutput() const override { return true; }
};

/// Waits up to five seconds for a prepared clip's samples.
inline bool waitUntilReady(const AudioClip& c) {
    for (int i = 0; i < 500 && !c.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return c.ready();
}

} // namespace bb::test
