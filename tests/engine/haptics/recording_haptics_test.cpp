#include <gtest/gtest.h>

#include "engine/haptics/recording_haptics.h"

using namespace bb;

TEST(RecordingHaptics, KeepsEveryRequestInOrderThroughTheInterface) {
    RecordingHaptics recorder;
    Haptics& haptics = recorder;
    haptics.impact(HapticImpact::Heavy);
    haptics.vibrate();
    haptics.impact(HapticImpact::Light);
    haptics.impact(HapticImpact::Medium);
    // The same request twice in a row must leave two entries, not one.
    haptics.impact(HapticImpact::Medium);
    EXPECT_EQ(recorder.calls(), (std::vector<HapticCall>{HapticCall::HeavyImpact, HapticCall::Vibration,
                                                         HapticCall::LightImpact, HapticCall::MediumImpact,
                                                         HapticCall::MediumImpact}));
    recorder.clear();
    EXPECT_TRUE(recorder.calls().empty());
}
