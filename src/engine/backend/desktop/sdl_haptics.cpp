/*
 * Finds a device that can rumble and wraps it as a Haptics object. openHaptics() starts the SDL
 * subsystems, then openRumbleDevice() probes haptic devices before game controllers. The wrapper
 * it returns owns the opened handle and closes it when destroyed. Both wrappers take their pulses
 * from the same table, so an impact asks for the same strength and length on either kind of
 * device.
 */
#include <SDL.h>

#include <memory>

#include "engine/backend/platform.h"
#include "engine/haptics/haptics.h"
#include "engine/log/log.h"

namespace bb::platform {

namespace {

// Strength (0..1) and length (ms) of each pulse, from a tap to the plain vibration.
struct Pulse {
    float strength;
    Uint32 ms;
};
constexpr Pulse kLight{0.25f, 20}, kMedium{0.5f, 35}, kHeavy{0.9f, 55}, kVibration{0.8f, 400};

// Heavy leaves the switch to share the final return, which also covers a value outside the enum.
// With no default case, compilers can warn when a new enumerator is not handled.
Pulse pulseFor(HapticImpact strength) {
    switch (strength) {
    case HapticImpact::Light:
        return kLight;
    case HapticImpact::Medium:
        return kMedium;
    case HapticImpact::Heavy:
        break;
    }
    return kHeavy;
}

// A force-feedback device (a joystick or a laptop's rumble motor).
class SdlHaptics final : public Haptics {
  public:
    // Takes over an open device on which SDL_HapticRumbleInit() has succeeded, as
    // SDL_HapticRumblePlay() requires.
    explicit SdlHaptics(SDL_Haptic* device) : device_(device) {}
    ~SdlHaptics() override { SDL_HapticClose(device_); }
    void impact(HapticImpact strength) override { play(pulseFor(strength)); }
    void vibrate() override { play(kVibration); }

  private:
    void play(Pulse p) { SDL_HapticRumblePlay(device_, p.strength, p.ms); }
    SDL_Haptic* device_;
};

// A game controller's rumble motors.
class ControllerRumble final : public Haptics {
  public:
    explicit ControllerRumble(SDL_GameController* controller) : controller_(controller) {}
    ~ControllerRumble() override { SDL_GameControllerClose(controller_); }
    void impact(HapticImpact strength) override { play(pulseFor(strength)); }
    void vibrate() override { play(kVibration); }

  private:
    void play(Pulse p) {
        // Maps 0..1 to SDL's 16-bit range, truncating: 0.5 becomes 32767. Both motors get the same
        // level.
        auto level = Uint16(p.strength * 0xffff);
        SDL_GameControllerRumble(controller_, level, level, p.ms);
    }
    SDL_GameController* controller_;
};

std::shared_ptr<Haptics> openRumbleDevice() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // The order matters: open, ask for support, then initialise rumble. A device that fails a
        // later step is closed below before the next is tried.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            // SDL may return a null name, which must not reach std::string.
            logInfo(std::string("haptics: ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "rumble device"));
            return std::make_shared<SdlHaptics>(h);
        }
        if (h) SDL_HapticClose(h);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joystick indices also cover devices that SDL has no controller mapping for; these are
        // passed over.
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE) {
            logInfo(std::string("haptics: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "controller"));
            return std::make_shared<ControllerRumble>(c);
        }
        if (c) SDL_GameControllerClose(c);
    }
    return nullptr;
}

} // namespace

// The first device that can rumble: a haptic device, else a game controller; without one the
// pulses go nowhere, which is said once.
std::shared_ptr<Haptics> openHaptics() {
    // Failed initialisation and finding no device both fall through to NullHaptics, so callers get
    // a usable object and need no null check.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) == 0)
        if (std::shared_ptr<Haptics> device = openRumbleDevice()) return device;
    logInfo("haptics: no rumble device, so vibration does nothing on this machine");
    return std::make_shared<NullHaptics>();
}

} // namespace bb::platform
