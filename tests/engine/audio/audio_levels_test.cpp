/*
 * Checks the loudness measurements, the looping excerpt and the WAV encoder on tiny clips whose
 * results can be worked out by hand. The level tests use a rate of 1000 Hz, so one sample lasts a
 * millisecond.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_levels.h"
#include "engine/audio/wav_file.h"

namespace bb {
namespace {

std::shared_ptr<AudioClip> clipOf(std::vector<float> samples) { return AudioClip::mono("t", 1000, std::move(samples)); }

TEST(AudioLevels, MeasuresPeakLoudnessClippingAndTheQuietestStretch) {
    std::vector<float> s(2000, 0.5f);
    for (size_t i = 1000; i < 1500; ++i) s[i] = 0; // half a second of silence
    s[10] = -1.2f;
    AudioLevels l = measureLevels(*clipOf(s), 0.5f);
    EXPECT_FLOAT_EQ(l.peak, 1.2f);
    EXPECT_EQ(l.clippedSamples, 1);
    // Of the 2000 samples 500 are silent and one is -1.2, which leaves 1499 at 0.5; their squares
    // are 0.25 and 1.44. The 0.5 s window spans 500 samples, just the silent stretch, hence a
    // quietest value of 0.
    EXPECT_NEAR(l.rms, std::sqrt((1499 * 0.25f + 1.44f) / 2000), 1e-4f);
    EXPECT_FLOAT_EQ(l.quietestRms, 0);
    EXPECT_FLOAT_EQ(toDecibels(0.5f), 20 * std::log10(0.5f));
    EXPECT_FLOAT_EQ(toDecibels(0), -120);
    EXPECT_FLOAT_EQ(measureLevels(*clipOf({})).rms, 0) << "an empty clip measures nothing";
}

TEST(AudioLevels, AnExcerptLoopsTheClip) {
    // 0.007 s at 1000 Hz is seven samples, so the three-sample clip runs twice and then starts a
    // third pass.
    auto e = loopedExcerpt(*clipOf({1, 2, 3}), 0.007f);
    EXPECT_EQ(e->samples, (std::vector<float>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(loopedExcerpt(*clipOf({}), 1)->samples.empty());
}

TEST(WavFile, WritesSixteenBitPcmWithItsHeader) {
    auto clip = AudioClip::mono("t", 22050, {0, 1, -1, 2, 0.5f});
    std::string wav = encodeWav(*clip);
    // A 44-byte header is followed by five samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, wav.data() + at, 4);
        return v;
    };
    auto i16 = [&](size_t at) {
        int16_t v;
        std::memcpy(&v, wav.data() + at, 2);
        return v;
    };
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(40), 10u);
    // Sample n starts at byte 44 + 2n, so 46 holds the second one. Full scale is 32767 in both
    // directions, and 0.5 scales to 16383.5, which is rounded to 16384.
    EXPECT_EQ(i16(46), 32767);
    EXPECT_EQ(i16(48), -32767);
    EXPECT_EQ(i16(50), 32767) << "beyond full scale is clipped";
    EXPECT_EQ(i16(52), 16384);
}

} // namespace
} // namespace bb
