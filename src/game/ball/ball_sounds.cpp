/*
 * Builds each ball sound from tones, glides and noise, and connects the results to the stage's
 * sound port. A played sound picks a random take, ballSoundClip looks it up in a cache, and a new
 * entry holds a deferred clip whose callback runs the synthesis. ballSoundVariants is the one
 * source for the number of takes: it bounds the random draw and both clamps, so a recipe never
 * gets a take beyond its count.
 */
#include "game/ball/ball_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "game/audio/sound_synth.h"

namespace bb {

namespace {

std::vector<float> hit(int v) { // a dull knock into the block
    // The take number shifts both this second argument and the pitch, so takes differ in more than
    // one way.
    Synth s(0.14f, 11u + uint32_t(v));
    float f = 150 * semitones(v * 2);
    s.partial(f, 1, 0.03f);
    s.partial(f * 2.4f, 0.3f, 0.015f);
    s.noiseBurst(1800, 0.5f, 0.012f);
    return s.finish(0.7f);
}

std::vector<float> perfectHit(int v) { // a bright two-note ding
    Synth s(0.35f, 21u + uint32_t(v));
    float f = 880 * semitones(v * 2);
    s.partial(f, 0.7f, 0.12f);
    // The second note lies a fifth above the first (ratio 1.5) and enters 0.07 s later.
    s.partial(f * 1.5f, 0.6f, 0.14f, 0.07f);
    s.noiseBurst(3000, 0.2f, 0.01f);
    return s.finish();
}

std::vector<float> bullseye() { // a rising arpeggio
    Synth s(0.6f, 31u);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    // Starts are 0, 0.07, 0.14 and 0.21 s; the last note is twice the first, closing the run on
    // the octave.
    for (int i = 0; i < 4; ++i) s.partial(notes[i], 0.6f, 0.18f, 0.07f * float(i));
    return s.finish();
}

std::vector<float> metal(int v) { // inharmonic clang, long ring
    Synth s(0.7f, 41u + uint32_t(v));
    float f = 420 * semitones(v);
    // Higher partials get quieter and their third argument shrinks: ratio 1 has amplitude 0.6 and
    // 0.25, ratio 8.93 about 0.16 and 0.08.
    for (float ratio : {1.0f, 2.76f, 5.40f, 8.93f}) s.partial(f * ratio, 0.5f / ratio + 0.1f, 0.25f / std::sqrt(ratio));
    s.noiseBurst(6000, 0.3f, 0.008f, true);
    return s.finish();
}

std::vector<float> glass(int v) { // a high shatter of many small pings
    Synth s(0.5f, 51u + uint32_t(v));
    s.noiseBurst(4000, 0.8f, 0.05f, true);
    for (int i = 0; i < 9; ++i) {
        // The absolute value only ever delays a ping past its slot and raises its pitch above
        // 2500. Both draws come from the same noise sequence, so adding or reordering one changes
        // the pings after it.
        float start = 0.03f * float(i) + 0.01f * std::fabs(s.noise());
        s.partial(2500 + 2500 * std::fabs(s.noise()), 0.25f, 0.04f, start);
    }
    return s.finish();
}

std::vector<float> crate(int v) { // dry wood crack
    Synth s(0.28f, 61u + uint32_t(v));
    s.noiseBurst(900, 1.0f, 0.04f);
    s.partial(110 * semitones(v), 0.8f, 0.05f);
    s.partial(260 * semitones(v), 0.4f, 0.03f, 0.02f);
    return s.finish(0.75f);
}

std::vector<float> boing(int v) { // a spring: pitch swoops up with a wobble
    Synth s(0.4f, 71u + uint32_t(v));
    float base = 180 * semitones(v * 3);
    // Over the 0.4 s the first factor climbs from 1 to 2, an octave, while the sine sways the
    // pitch by 15% either way, 18 times a second.
    s.glide([base](float t) { return base * (1 + 2.5f * t) * (1 + 0.15f * std::sin(kTau * 18 * t)); }, 1, 0.005f);
    return s.finish(0.7f);
}

std::vector<float> woosh() { // swept breath of air
    constexpr float len = 0.7f;
    Synth s(len, 81u);
    float low = 0, band = 0;
    for (size_t i = 0; i < s.out.size(); ++i) {
        float t = s.t(i);
        // The cutoff rises from 300 Hz to 2800 Hz halfway through and falls back again.
        float cutoff = 300 + 2500 * std::sin(kPi * t / len);
        float a = 1 - std::exp(-kTau * cutoff / kSoundRate);
        float n = s.noise();
        low += a * (n - low);
        band += a * (low - band);
        // `band` is `low` smoothed once more, so their difference keeps the middle of the
        // spectrum. Both filters carry their state from sample to sample, so the loop must run in
        // order. The sine envelope is zero at both ends, which avoids clicks.
        s.out[i] = (low - band) * std::sin(kPi * t / len);
    }
    return s.finish(0.6f);
}

std::vector<float> portal() { // a falling shimmer
    Synth s(0.9f, 91u);
    // Falls from 1400 Hz at the start to about 511 Hz at 0.9 s.
    s.glide([](float t) { return 1200 * std::exp(-1.5f * t) + 200; }, 0.8f, 0.02f);
    s.partial(1567, 0.2f, 0.3f);
    return s.finish(0.6f);
}

std::vector<float> chancePoke() { // coins tumbling out: quick high pings
    Synth s(0.5f, 101u);
    // The pitches 1975, 2275 and 2575 run through twice, 0.06 s apart.
    for (int i = 0; i < 6; ++i) s.partial(1975 + 300 * float(i % 3), 0.5f, 0.05f, 0.06f * float(i));
    return s.finish();
}

} // namespace

// Must stay at 1 or more for each sound, since the clamps use the count minus one as their upper
// limit.
int ballSoundVariants(BallSound sound) {
    switch (sound) {
    case BallSound::Hit:
    case BallSound::PerfectHit:
    case BallSound::Boing: return 3;
    case BallSound::Metal:
    case BallSound::Glass:
    case BallSound::Crate: return 2;
    default: return 1;
    }
}

std::shared_ptr<AudioClip> ballSoundClip(BallSound sound, int variant) {
    static std::map<std::pair<int, int>, std::shared_ptr<AudioClip>> made;
    // Clamped before the lookup, so a request for take 7 of a three-take sound shares the entry of
    // take 2.
    int v = std::clamp(variant, 0, ballSoundVariants(sound) - 1);
    std::shared_ptr<AudioClip>& clip = made[{int(sound), v}];
    if (!clip)
        clip = AudioClip::deferred(std::string(ballSoundName(sound)), [sound, v] {
            // Runs after this function has returned, hence the captures by value.
            SynthClip c = synthesizeBallSound(sound, v);
            return AudioClip::mono(std::string(c.name), kSoundRate, std::move(c.samples));
        });
    return clip;
}

void installBallSounds(BallStage& stage, AudioSource& source) {
    Ref<AudioSource> out = &source;
    BallStage* s = &stage;
    stage.sound = [out, s](BallSound sound, float volume) {
        // The draw excludes its upper bound: three takes give 0, 1 or 2. Once the source is gone,
        // the handler stays connected but plays nothing.
        if (out) out->playOneShot(ballSoundClip(sound, s->randomInt(0, ballSoundVariants(sound))), volume);
    };
}

std::string_view ballSoundName(BallSound sound) {
    switch (sound) {
    case BallSound::Hit: return "hit";
    case BallSound::PerfectHit: return "perfectHit";
    case BallSound::Bullseye: return "bullseye";
    case BallSound::Metal: return "metal";
    case BallSound::Glass: return "glass";
    case BallSound::Crate: return "crate";
    case BallSound::Boing: return "boing";
    case BallSound::Woosh: return "woosh";
    case BallSound::Portal: return "portal";
    case BallSound::ChancePoke: return "chancePoke";
    }
    return "hit";
}

SynthClip synthesizeBallSound(BallSound sound, int variant) {
    int v = std::clamp(variant, 0, ballSoundVariants(sound) - 1);
    switch (sound) {
    case BallSound::Hit: return {ballSoundName(sound), hit(v)};
    case BallSound::PerfectHit: return {ballSoundName(sound), perfectHit(v)};
    case BallSound::Bullseye: return {ballSoundName(sound), bullseye()};
    case BallSound::Metal: return {ballSoundName(sound), metal(v)};
    case BallSound::Glass: return {ballSoundName(sound), glass(v)};
    case BallSound::Crate: return {ballSoundName(sound), crate(v)};
    case BallSound::Boing: return {ballSoundName(sound), boing(v)};
    case BallSound::Woosh: return {ballSoundName(sound), woosh()};
    case BallSound::Portal: return {ballSoundName(sound), portal()};
    case BallSound::ChancePoke: return {ballSoundName(sound), chancePoke()};
    }
    // Reached only by a value outside the enum, which falls back to the plain hit, as
    // ballSoundName does.
    return {ballSoundName(BallSound::Hit), hit(0)};
}

} // namespace bb
