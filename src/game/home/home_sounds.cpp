/*
 * Synthesises the home tower's sounds from decaying partials, frequency glides and noise bursts,
 * and keeps each finished clip for reuse. A request for a clip goes through one cache, which runs
 * the matching recipe only the first time its key is seen. The synthesize functions bypass that
 * cache and compute fresh samples on each call.
 */
#include "game/home/home_sounds.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace bb {

namespace {

std::vector<float> button() { // a soft round pop
    Synth s(0.16f, 201u);
    s.glide([](float t) { return 520 + 900 * t; }, 0.9f, 0.004f);
    s.partial(1560, 0.2f, 0.03f);
    return s.finish(0.6f);
}

std::vector<float> bounce() { // a box landing on wood: a thud with a little spring
    Synth s(0.3f, 211u);
    s.partial(95, 1, 0.08f);
    s.partial(190, 0.4f, 0.05f);
    s.noiseBurst(700, 0.6f, 0.03f);
    s.glide([](float t) { return 260 + 420 * t; }, 0.25f, 0.01f);
    return s.finish(0.7f);
}

std::vector<float> clink() { // the lid coming loose: two bright metal ticks
    Synth s(0.5f, 221u);
    // The second tick is lower as well as later: at 0.09 s the divisor is 1.27, so 2400 drops to
    // about 1890. Higher ratios are quieter in proportion.
    for (float start : {0.0f, 0.09f})
        for (float ratio : {1.0f, 2.3f, 3.9f}) s.partial(2400 * ratio / (1 + start * 3), 0.4f / ratio, 0.09f, start);
    return s.finish(0.6f);
}

std::vector<float> crack() { // wood giving way a little
    Synth s(0.35f, 231u);
    s.noiseBurst(1400, 1, 0.05f);
    s.partial(140, 0.7f, 0.07f);
    s.partial(330, 0.35f, 0.04f, 0.03f);
    s.noiseBurst(3500, 0.4f, 0.015f, true);
    return s.finish(0.8f);
}

std::vector<float> breakApart() { // the disk bursting: a long splintering crash
    Synth s(0.9f, 241u);
    s.noiseBurst(1100, 1, 0.18f);
    s.partial(80, 0.8f, 0.2f);
    // Eight splinters 0.05 s apart, from 0.02 s to 0.37 s, running twice through 180, 270, 360 and
    // 450.
    for (int i = 0; i < 8; ++i) s.partial(180 + 90 * float(i % 4), 0.3f, 0.06f, 0.05f * float(i) + 0.02f);
    s.noiseBurst(4200, 0.3f, 0.05f, true);
    return s.finish(0.85f);
}

// Fanfares: rising triads in three keys and rhythms, each ending on a held note.
std::vector<float> congratulation(int index) {
    // The steps are semitones above the root, and the gap is the time in seconds between note
    // starts.
    struct Tune {
        float root;
        std::vector<int> steps;
        float gap;
    };
    const Tune tunes[kCongratulationSounds] = {
        {523.25f, {0, 4, 7, 12}, 0.11f},
        {587.33f, {0, 7, 4, 12, 16}, 0.09f},
        {659.25f, {0, 5, 9, 12, 9, 17}, 0.08f},
    };
    const Tune& tune = tunes[std::clamp(index, 0, kCongratulationSounds - 1)];
    // The length grows with the tune: four notes 0.11 s apart give 1.34 s. The last note starts at
    // 0.33 s, which leaves about a second for its longer decay.
    Synth s(0.4f + tune.gap * float(tune.steps.size()) + 0.5f, 251u + uint32_t(index));
    for (size_t i = 0; i < tune.steps.size(); ++i) {
        float f = tune.root * semitones(tune.steps[i]);
        bool last = i + 1 == tune.steps.size();
        float start = tune.gap * float(i), decay = last ? 0.45f : 0.12f;
        s.partial(f, 0.6f, decay, start);
        s.partial(f * 2, 0.2f, decay * 0.6f, start);
        s.partial(f * 3, 0.08f, decay * 0.4f, start);
    }
    return s.finish(0.7f);
}

// One map serves both kinds of clip: the enum values take keys 0 to 4 and the fanfares start at
// 100, so the two must not be allowed to overlap.
std::shared_ptr<AudioClip> cached(int key, const std::function<SynthClip()>& make) {
    static std::map<int, std::shared_ptr<AudioClip>> made;
    std::shared_ptr<AudioClip>& clip = made[key];
    if (!clip) {
        SynthClip c = make();
        clip = AudioClip::mono(std::string(c.name), kSoundRate, std::move(c.samples));
    }
    return clip;
}

} // namespace

SynthClip synthesizeHomeSound(HomeSound sound) {
    switch (sound) {
    case HomeSound::Button: return {"button", button()};
    case HomeSound::Bounce: return {"bounce", bounce()};
    case HomeSound::Clink: return {"clink", clink()};
    case HomeSound::Crack: return {"woodCrack", crack()};
    case HomeSound::Break: return {"woodBreak", breakApart()};
    }
    // Reached only by a value outside the enum.
    return {"button", button()};
}

SynthClip synthesizeCongratulation(int index) { return {"congratulations", congratulation(index)}; }

std::shared_ptr<AudioClip> homeSoundClip(HomeSound sound) {
    return cached(int(sound), [sound] { return synthesizeHomeSound(sound); });
}

std::shared_ptr<AudioClip> congratulationClip(int index) {
    return cached(100 + index, [index] { return synthesizeCongratulation(index); });
}

} // namespace bb
