#include <gtest/gtest.h>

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

} // namespace
} // namespace bb
