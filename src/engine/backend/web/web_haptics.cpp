// The phone's vibration for the haptic pulses (browsers without one ignore it).
#include <emscripten/html5.h>

#include "engine/backend/platform.h"
#include "engine/haptics/haptics.h"

namespace bb::platform {

namespace {

class WebHaptics final : public Haptics {
public:
    void impact(HapticImpact strength) override {
        emscripten_vibrate(strength == HapticImpact::Light ? 10 : strength == HapticImpact::Medium ? 20 : 40);
    }
    void vibrate() override { emscripten_vibrate(400); }
};

} // namespace

std::shared_ptr<Haptics> openHaptics() { return std::make_shared<WebHaptics>(); }

} // namespace bb::platform
