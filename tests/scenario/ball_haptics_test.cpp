// Every pulse the ball asks for goes through the game's haptics gate, which honours the
// player's vibration switch.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ball_world.h"
#include "engine/haptics/recording_haptics.h"
#include "game/records/game_data.h"

using namespace bb;
using namespace bb::test;

// Landing on the column needs a tap during the flight, so the test first lets the ball bounce off
// the glass and start to fall.
TEST(BallHaptics, JumpStartShatterAndLandingPulseOnceEachAndNothingWhenMuted) {
    for (bool muted : {false, true}) {
        BallWorld w;
        // Set after the world is built, because BallWorld's constructor replaces GameData::data
        // with a fresh record and would wipe the switch.
        GameData::data.hapticsMuted = muted;
        auto device = std::make_shared<RecordingHaptics>();
        w.engine.setService<Haptics>(device);
        w.column(60);
        GameObject& glass = w.engine.scene().createObject("glass");
        glass.transform().setPosition({0, 15, 1});
        w.stage->destructables.emplace_back(&glass);
        w.spawnBall();
        w.frames(5);
        EXPECT_TRUE(device->calls().empty()) << "the opening poke is no landing";

        w.dragRelease(1);
        ASSERT_TRUE(w.until([&] { return w.flying(); }, 60));
        ASSERT_TRUE(w.until([&] { return w.stage->nextDestructable == 1; }, 120)) << "the jump reaches the glass";
        ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < -1; }));
        w.tap();
        ASSERT_TRUE(w.until([&] { return w.stuck(); }, 60));

        using C = HapticCall;
        // The order matters: launch, then the glass, then the heavier landing. The muted run goes
        // through the same three events and must leave the device with no calls.
        std::vector<HapticCall> expected{C::MediumImpact, C::MediumImpact, C::HeavyImpact};
        EXPECT_EQ(device->calls(), muted ? std::vector<HapticCall>{} : expected) << "muted " << muted;
    }
}
