#pragma once
// A Haptics that remembers every request in order, so tests can check what the player would feel.
#include <vector>

#include "engine/haptics/haptics.h"

namespace bb {

/// One request as recorded.
enum class HapticCall { LightImpact, MediumImpact, HeavyImpact, Vibration };

class RecordingHaptics final : public Haptics {
public:
    void impact(HapticImpact strength) override;
    void vibrate() override { calls_.push_back(HapticCall::Vibration); }

    /// Every request since creation or the last `clear()`, oldest first.
    const std::vector<HapticCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<HapticCall> calls_;
};

} // namespace bb
