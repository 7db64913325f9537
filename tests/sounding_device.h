#pragma once
// An audio device that counts as sounding (so deferred clips get made), without a sound card:
// a test mixes by hand through its mixer if it wants the samples.
#include <chrono>
#include <thread>

#include "engine/audio/audio_device.h"

namespace bb::test {

struct SoundingDevice : AudioDevice {
    SoundingDevice() : AudioDevice(48000) {}
    bool isOutput() const override { return true; }
};

/// Waits up to five seconds for a prepared clip's samples.
inline bool waitUntilReady(const AudioClip& c) {
    for (int i = 0; i < 500 && !c.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return c.ready();
}

} // namespace bb::test
