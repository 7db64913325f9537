#pragma once
// The one gate every haptic pulse of the game goes through: it honours the player's vibration
// switch (`GameData::hapticsMuted`) and otherwise reaches the device's haptics.
#include "engine/haptics/haptics.h"

namespace bb {

class Engine;

/// An impact pulse of `type`, unless vibration is off or the engine has no haptics.
void Haptic(const Engine& engine, HapticImpact type);
/// The device's plain vibration, through the same gate.
void Vibrate(const Engine& engine);

} // namespace bb
