/*
 * Forwards pulses to the engine's Haptics service, and drops them when haptics are muted or no
 * such service is registered.
 */
#include "game/audio/haptic.h"

#include "engine/runtime/engine.h"
#include "game/records/game_data.h"

namespace bb {

void Haptic(const Engine& engine, HapticImpact type) {
    if (GameData::data.hapticsMuted) return;
    if (Haptics* haptics = engine.service<Haptics>()) haptics->impact(type);
}

void Vibrate(const Engine& engine) {
    if (GameData::data.hapticsMuted) return;
    if (Haptics* haptics = engine.service<Haptics>()) haptics->vibrate();
}

} // namespace bb
