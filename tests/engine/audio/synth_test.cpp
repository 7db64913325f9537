/*
 * Checks the synthesizer from its parts up to finished sounds: the envelope and oscillators as
 * plain functions, then tones built into clips, then the presets. The first tests compare against
 * exact values. The filter and preset tests check properties instead, such as energy, length, peak
 * and repeatability, so presets can be retuned within those limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/audio/synth_presets.h"

using namespace bb;

TEST(Synth, EnvelopeShape) {
    // The level rises to 1 by 0.1 s, falls to the sustain level 0.5 by 0.3 s, holds until the note
    // is let go, then fades over 0.4 s. Held for 1 s, it is halfway through the release at 1.2 s:
    // 0.25.
    const Envelope e{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    struct Case {
        float t, held, level;
    } cases[] = {
        {0, 1, 0},
        {0.05f, 1, 0.5f},
        {0.1f, 1, 1},
        {0.2f, 1, 0.75f},
        {0.3f, 1, 0.5f},
        {0.9f, 1, 0.5f},
        {1.2f, 1, 0.25f},
        {1.4f, 1, 0},
        {2, 1, 0},
        // Released during the attack: the release starts from where the attack had got to.
        {0.05f, 0.05f, 0.5f},
        {0.25f, 0.05f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(e.level(c.t, c.held), c.level, 1e-5f) << c.t << " held " << c.held;
}

TEST(Synth, OscillatorsStayInRange) {
    uint32_t noise = 1;
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise})
        for (int i = 0; i < 1000; ++i) {
            // The phase runs from 0 to just over 3, so the range must also hold beyond the first
            // cycle.
            float v = oscillator(w, i / 997.0f * 3, 0.5f, noise);
            EXPECT_GE(v, -1.0f);
            EXPECT_LE(v, 1.0f);
        }
    EXPECT_FLOAT_EQ(oscillator(Wave::Triangle, 0.25f, 0.5f, noise), 0);
    EXPECT_FLOAT_EQ(oscillator(Wave::Triangle, 0.5f, 0.5f, noise), 1);
    EXPECT_FLOAT_EQ(oscillator(Wave::Square, 0.3f, 0.25f, noise), -1);
}

TEST(Synth, ToneFollowsItsEnvelopeAndDelay) {
    Tone t{.wave = Wave::Square,
           .startHz = 100,
           .endHz = 100,
           .held = 0.1f,
           .delay = 0.05f,
           .volume = 1,
           .envelope = {0.01f, 0.0f, 1.0f, 0.05f}};
    auto clip = Synth(1000).add(t).build("t", 10);
    // Delay, held time and release add up to 0.05 + 0.1 + 0.05 = 0.2 s, which is 200 frames at
    // 1000 Hz. Attack lies inside the held time and adds nothing.
    EXPECT_EQ(clip->frames(), size_t(200));
    for (int i = 0; i < 50; ++i)
        EXPECT_FLOAT_EQ(clip->samples[size_t(i)], 0) << "silent before its delay";
    // Frame 60 of the tone is past the 10 ms attack and before the release at 100 ms; frame 125 is
    // 25 ms into the 50 ms release. The absolute value is taken because a square wave may be in
    // either half of its cycle.
    EXPECT_FLOAT_EQ(std::fabs(clip->samples[50 + 60]), 1) << "full level while held";
    EXPECT_NEAR(std::fabs(clip->samples[50 + 125]), 0.5f, 1e-4f) << "halfway through the release";
}

// Sums the squared samples of the same 3000 Hz square wave under two cutoffs. Both clips have the
// same length, so the sums compare directly: a cutoff far below the tone must leave less than a
// tenth of what one above it does.
TEST(Synth, LowPassTamesHighFrequencies) {
    auto energy = [](float cutoff) {
        Tone t{.wave = Wave::Square,
               .startHz = 3000,
               .endHz = 3000,
               .held = 0.2f,
               .volume = 0.5f,
               .envelope = {0, 0, 1, 0},
               .lowPassStartHz = cutoff,
               .lowPassEndHz = cutoff};
        auto c = Synth(48000).add(t).build("x", 10);
        float e = 0;
        for (float s : c->samples)
            e += s * s;
        return e;
    };
    EXPECT_LT(energy(300), energy(7000) * 0.1f);
}

TEST(Synth, PresetsAreShortCleanAndRepeatable) {
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> (*make)(int);
        float minSeconds, maxSeconds;
    } cases[] = {{"pop", synthPop, 0.05f, 0.15f},
                 {"boing", synthBoing, 0.3f, 0.6f},
                 {"woosh", synthWoosh, 0.3f, 0.8f},
                 {"coin", synthCoin, 0.2f, 0.6f}};
    for (const Case& c : cases) {
        auto clip = c.make(48000);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        float peak = 0;
        // The peak uses absolute values so that a negative swing counts too; the small allowance
        // on the 0.9 limit absorbs float rounding.
        for (float s : clip->samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << c.name << " is audible";
        EXPECT_LE(peak, 0.9f + 1e-6f) << c.name << " does not clip";
        // A clip whose last sample is far from zero would end in an audible click.
        EXPECT_LT(std::fabs(clip->samples.back()), 0.02f) << c.name << " ends quietly";
        // The preset is built a second time and compared sample by sample, so noise in a preset
        // has to start from the same state on each call.
        EXPECT_EQ(c.make(48000)->samples, clip->samples) << c.name << " is the same every time";
    }
}
