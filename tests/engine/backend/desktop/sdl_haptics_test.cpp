#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/backend/platform.h"
#include "engine/haptics/haptics.h"
#include "log_capture.h"

namespace bb {
namespace {

// A machine without a rumble device (as here) gets haptics that do nothing, and says so once.
TEST(SdlHaptics, WithoutARumbleDeviceThePulsesGoNowhereAndThatIsLogged) {
    test::LogCapture log;
    std::shared_ptr<Haptics> haptics = platform::openHaptics();
    ASSERT_TRUE(haptics);
    haptics->impact(HapticImpact::Heavy);
    haptics->vibrate();
    int said = 0;
    for (const std::string& line : log.lines) said += line.rfind("haptics: ", 0) == 0;
    EXPECT_EQ(said, 1);
}

using Rumbles = std::vector<std::pair<Uint16, Uint16>>;

int recordRumble(void* rumbles, Uint16 low, Uint16 high) {
    static_cast<Rumbles*>(rumbles)->push_back({low, high});
    return 0;
}

// A game pad plugged in (SDL's virtual one, whose motors report to the test) takes the pulses,
// each at its own strength on both motors.
TEST(SdlHaptics, AGamePadsMotorsRumbleAtEachPulsesStrength) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Rumbles rumbles;
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Test pad";
    pad.userdata = &rumbles;
    pad.Rumble = recordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        test::LogCapture log;
        std::shared_ptr<Haptics> haptics = platform::openHaptics();
        haptics->impact(HapticImpact::Medium);
        haptics->impact(HapticImpact::Heavy);
        haptics->vibrate();
        EXPECT_TRUE(log.contains("haptics: Test pad"));
        const Rumbles expected = {{0x7fff, 0x7fff}, {0xe665, 0xe665}, {0xcccc, 0xcccc}};
        EXPECT_EQ(rumbles, expected) << "medium, heavy, the plain vibration";
    }
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
} // namespace bb
