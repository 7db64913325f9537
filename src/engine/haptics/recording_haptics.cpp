/*
 * Turns an impact strength into its matching HapticCall and appends it to calls_, so requests stay
 * in arrival order.
 */
#include "engine/haptics/recording_haptics.h"

namespace bb {

void RecordingHaptics::impact(HapticImpact strength) {
    switch (strength) {
    case HapticImpact::Light: calls_.push_back(HapticCall::LightImpact); return;
    case HapticImpact::Medium: calls_.push_back(HapticCall::MediumImpact); return;
    case HapticImpact::Heavy: calls_.push_back(HapticCall::HeavyImpact); return;
    }
}

} // namespace bb
