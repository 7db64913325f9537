/*
 * Forwards each update to the engine's audio device, passing the engine's unscaled frame time.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb {

void AudioSystem::update() {
    Engine& e = scene_.engine();
    audioDevice(e).update(e.time().unscaledDeltaTime);
}

} // namespace bb
