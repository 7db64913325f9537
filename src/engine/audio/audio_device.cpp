/*
 * Supplies the silent device's clock and installs that device when the engine has none.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace bb {

void NullAudioDevice::sync(double unscaledTime) {
    // At 48000 Hz, going from 2.0 to 2.5 skips 24000; a negative clock means not started.
    if (clock_ >= 0 && unscaledTime > clock_) mixer_.skip((unscaledTime - clock_) * mixer_.sampleRate());
    clock_ = std::max(clock_, unscaledTime);
}

AudioDevice& audioDevice(Engine& engine) {
    if (AudioDevice* d = engine.service<AudioDevice>()) return *d;
    return engine.setService<AudioDevice>(std::make_shared<NullAudioDevice>());
}

} // namespace bb
