/*
 * Muting sets the device's master volume to 0, and unmuting always to 1.
 */
#include "game/audio/sound_switch.h"

#include "engine/audio/audio_device.h"

namespace bb {

void applySoundSwitch(Engine& engine, bool muted) { audioDevice(engine).mixer().setMasterVolume(muted ? 0.0f : 1.0f); }

} // namespace bb
