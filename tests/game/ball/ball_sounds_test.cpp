/*
 * Measures the synthesized effects instead of listening to them. synthesizeBallSound returns the
 * raw samples of one take, and ballSoundClip wraps the same samples in a shared clip. The tests
 * check loudness, length, clean edges, difference between sounds, and repeatability.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/ball/ball_sounds.h"

using namespace bb;

namespace {

// The loops below cover just the sounds listed here, so a new sound has to be added by hand.
constexpr BallSound kAll[] = {BallSound::Hit,   BallSound::PerfectHit, BallSound::Bullseye, BallSound::Metal,
                              BallSound::Glass, BallSound::Crate,      BallSound::Boing,    BallSound::Woosh,
                              BallSound::Portal, BallSound::ChancePoke};

/// Zero crossings per second: a rough brightness that tells the sounds apart.
float crossingsPerSecond(const std::vector<float>& s) {
    int n = 0;
    // Zero counts as positive. A pure tone crosses twice per cycle, so 440 Hz gives about 880 a
    // second. The samples must not be empty, since their number is the divisor below.
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return float(n) * kSoundRate / float(s.size());
}

} // namespace

TEST(BallSounds, EveryTakeIsAudibleCleanAndBounded) {
    for (BallSound b : kAll)
        for (int v = 0; v < ballSoundVariants(b); ++v) {
            SynthClip c = synthesizeBallSound(b, v);
            ASSERT_GT(c.seconds(), 0.1f) << c.name;
            EXPECT_LT(c.seconds(), 1.0f) << c.name;
            float peak = 0;
            for (float x : c.samples) {
                // Checked before the peak because std::max(peak, NaN) returns peak, which would
                // hide a NaN.
                ASSERT_TRUE(std::isfinite(x)) << c.name;
                peak = std::max(peak, std::fabs(x));
            }
            EXPECT_LE(peak, 1.0f) << c.name;
            EXPECT_GT(peak, 0.5f) << c.name;
            EXPECT_LT(std::fabs(c.samples.front()), 1e-3f) << c.name << ": no click at the start";
            EXPECT_LT(std::fabs(c.samples.back()), 1e-3f) << c.name << ": no click at the end";
        }
}

TEST(BallSounds, SoundsAndTakesDiffer) {
    std::vector<std::pair<float, float>> seen; // (length, brightness) of each first take
    for (BallSound b : kAll) {
        SynthClip c = synthesizeBallSound(b);
        std::pair<float, float> key{c.seconds(), crossingsPerSecond(c.samples)};
        for (auto& k : seen) {
            // Either measure is enough to tell two sounds apart: more than 0.02 s in length, or
            // more than a tenth of the earlier sound's brightness.
            EXPECT_TRUE(std::fabs(k.first - key.first) > 0.02f || std::fabs(k.second - key.second) > 0.1f * k.second)
                << c.name << " sounds like an earlier one";
        }
        seen.push_back(key);
        if (ballSoundVariants(b) > 1) {
            EXPECT_NE(synthesizeBallSound(b, 1).samples, c.samples) << c.name;
        }
    }
}

TEST(BallSounds, Repeatable) {
    // Any noise in a sound must therefore come out the same on each call.
    EXPECT_EQ(synthesizeBallSound(BallSound::Glass, 1).samples, synthesizeBallSound(BallSound::Glass, 1).samples);
}

TEST(BallSounds, ClipsAreMadeOnceAtTheirRateWhenFirstPrepared) {
    auto a = ballSoundClip(BallSound::Metal, 1);
    // Compares pointers: both calls must return the same clip.
    EXPECT_EQ(a, ballSoundClip(BallSound::Metal, 1));
    EXPECT_EQ(a->name, "metal");
    a->makeNow();
    EXPECT_EQ(a->sampleRate, kSoundRate);
    EXPECT_EQ(a->samples, synthesizeBallSound(BallSound::Metal, 1).samples);
    EXPECT_EQ(ballSoundClip(BallSound::Woosh, 7), ballSoundClip(BallSound::Woosh, 0)) << "a missing take falls back";
}
