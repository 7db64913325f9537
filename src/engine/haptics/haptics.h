#pragma once
// Haptic feedback of the device. Backends implement it; headless runs use NullHaptics.

namespace bb {

/// Strength of an impact pulse.
enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
public:
    virtual ~Haptics() = default;
    /// A short impact pulse.
    virtual void impact(HapticImpact strength) = 0;
    /// The device's plain vibration.
    virtual void vibrate() = 0;
};

/// Does nothing: for devices without haptics and for headless runs.
class NullHaptics final : public Haptics {
public:
    void impact(HapticImpact) override {}
    void vibrate() override {}
};

} // namespace bb
