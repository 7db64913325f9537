/*
 * Renders short clips through the mixer and compares single output samples with values worked out
 * by hand. Output is interleaved stereo, so frame k has its left sample at k * 2 and its right one
 * at k * 2 + 1. Flat clips expose gain, fades and summing, while ramps expose the read position,
 * because each sample's value tells where in the clip it lies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_mixer.h"

using namespace bb;

namespace {

constexpr int kRate = 48000;

// With a flat clip, a change in the output can come only from the mixer's gain or from voices
// starting and ending.
std::shared_ptr<AudioClip> constant(float value, size_t frames) {
    return AudioClip::mono("dc", kRate, std::vector<float>(frames, value));
}

// Sample i holds i / frames, so an output value multiplied by the length gives the position that
// was read.
std::shared_ptr<AudioClip> ramp(size_t frames) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i)
        s[i] = float(i) / float(frames);
    return AudioClip::mono("ramp", kRate, s);
}

std::vector<float> render(AudioMixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2, 123.0f); // garbage that render must overwrite
    m.render(out.data(), frames);
    return out;
}

} // namespace

TEST(AudioMixer, VolumeScalesBothChannels) {
    AudioMixer m(kRate);
    m.play(constant(0.5f, 1000), {.volume = 0.5f});
    auto out = render(m, 100);
    for (float s : out)
        EXPECT_FLOAT_EQ(s, 0.25f);
}

TEST(AudioMixer, PitchResamplesTheClip) {
    struct Case {
        float pitch;
        int clipRate;
        size_t sounding; // frames of output the 1000-frame clip lasts
    } cases[] = {{1, kRate, 1000}, {2, kRate, 500}, {0.5f, kRate, 2000}, {1, kRate / 2, 2000}};
    for (const Case& c : cases) {
        AudioMixer m(kRate);
        auto clip = ramp(1000);
        // The rate is changed before play so that the same 1000 samples also cover rate
        // conversion: at half the mixer's rate and pitch 1 the step is 0.5, and the clip lasts
        // 2000 output frames.
        clip->sampleRate = c.clipRate;
        auto id = m.play(clip, {.pitch = c.pitch});
        auto out = render(m, 3000);
        // Frame k reads the clip at k * step; check a point halfway between source frames too.
        const double step = c.pitch * double(c.clipRate) / kRate;
        // At step 0.5, frame 101 reads position 50.5 and expects 0.0505, which only interpolation
        // between two source samples can give.
        for (size_t k : {size_t(1), size_t(101), size_t(c.sounding / 2 + 1)})
            EXPECT_NEAR(out[k * 2], float(k * step / 1000), 1e-4f) << "pitch " << c.pitch << " frame " << k;
        EXPECT_FLOAT_EQ(out[(c.sounding + 2) * 2], 0) << "pitch " << c.pitch;
        EXPECT_FALSE(m.isPlaying(id));
    }
}

TEST(AudioMixer, LoopWrapsAndKeepsPlaying) {
    AudioMixer m(kRate);
    auto id = m.play(ramp(100), {.loop = true});
    auto out = render(m, 250);
    EXPECT_FLOAT_EQ(out[0], 0);
    // Frame 150 has wrapped once and reads source frame 50, and frame 249 reads 49. After 250
    // frames the position is therefore 50, not 250.
    EXPECT_FLOAT_EQ(out[150 * 2], 0.5f);
    EXPECT_FLOAT_EQ(out[249 * 2], 0.49f);
    EXPECT_TRUE(m.isPlaying(id));
    EXPECT_NEAR(m.position(id), 50.0f / kRate, 1e-7f);
}

TEST(AudioMixer, StopFadesOutWithoutAClick) {
    AudioMixer m(kRate);
    auto id = m.play(constant(1, 10000), {});
    render(m, 10);
    m.stop(id);
    EXPECT_FALSE(m.isPlaying(id)) << "stopped at once for the game";
    auto out = render(m, 400);
    // A hard cut would jump from 1 to 0 between two neighbouring frames; the fade may move by at
    // most 1/200 per frame. By frame 399 it must be silent and the voice gone.
    for (int i = 1; i < 400; ++i)
        EXPECT_LE(std::fabs(out[size_t(i) * 2] - out[size_t(i - 1) * 2]), 1.0f / 200);
    EXPECT_FLOAT_EQ(out[399 * 2], 0);
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(AudioMixer, OverlappingVoicesAdd) {
    AudioMixer m(kRate);
    m.play(constant(0.25f, 100), {});
    m.play(constant(0.25f, 300), {});
    auto out = render(m, 200);
    EXPECT_FLOAT_EQ(out[50 * 2], 0.5f);
    EXPECT_FLOAT_EQ(out[150 * 2 + 1], 0.25f);
    // The 100-frame clip has ended within the 200 rendered frames and its voice is dropped,
    // leaving the longer one.
    EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(AudioMixer, VolumeChangesSlew) {
    AudioMixer m(kRate);
    auto id = m.play(constant(1, 10000), {.volume = 1});
    m.set(id, {.volume = 0});
    auto out = render(m, 300);
    // A full change from 1 to 0 is spread over 256 frames, and the first rendered frame already
    // carries one step. Frame 127 has taken 128 steps and stands at 0.5.
    EXPECT_NEAR(out[0], 1 - 1.0f / 256, 1e-6f);
    EXPECT_NEAR(out[127 * 2], 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(out[299 * 2], 0);
    EXPECT_TRUE(m.isPlaying(id)) << "a silent voice still plays";
}

TEST(AudioMixer, EmptyOrBrokenClipsAreIgnored) {
    AudioMixer m(kRate);
    // Zero is the id for "nothing was started", so isPlaying(0) must be false and callers can keep
    // the result without checking it.
    EXPECT_EQ(m.play(nullptr, {}), 0u);
    EXPECT_EQ(m.play(AudioClip::mono("empty", kRate, {}), {}), 0u);
    auto bad = constant(1, 10);
    bad->sampleRate = 0;
    EXPECT_EQ(m.play(bad, {}), 0u);
    EXPECT_FALSE(m.isPlaying(0));
    m.stop(12345); // unknown voices are no error
}

TEST(AudioMixer, SkipMovesTimeOnUnheard) {
    AudioMixer m(kRate);
    auto once = m.play(ramp(1000), {.pitch = 2});
    auto looped = m.play(ramp(1000), {.loop = true});
    auto stopped = m.play(ramp(1000), {});
    m.stop(stopped);
    m.skip(400);
    EXPECT_TRUE(m.isPlaying(once));
    // At double speed 400 output frames use up 800 source frames.
    EXPECT_NEAR(m.position(once), 800.0f / kRate, 1e-7f);
    m.skip(200);
    EXPECT_FALSE(m.isPlaying(once)) << "a 1000-frame clip at double speed is over after 500 frames";
    m.skip(1000);
    // The loop has moved 400 + 200 + 1000 = 1600 frames, which wraps to 600 in a 1000-frame clip.
    // The finished voice and the stopped one are gone by now, so one voice remains.
    EXPECT_NEAR(m.position(looped), 600.0f / kRate, 1e-7f);
    EXPECT_EQ(m.voiceCount(), 1u);
    auto out = render(m, 1);
    EXPECT_NEAR(out[0], 0.6f, 1e-6f) << "the loop sounds where the skip left it, at full volume";
}
