/*
 * Each function describes one or two tones and hands them to a temporary Synth, which renders and
 * mixes them into a named clip. Fields left out keep the defaults in Tone, and the designated
 * initialisers must follow its declaration order. Envelope values are attack, decay, sustain and
 * release.
 */
#include "engine/audio/synth_presets.h"

#include "engine/audio/synth.h"

namespace bb {

std::shared_ptr<AudioClip> synthPop(int sampleRate) {
    // Attack and decay end at 0.047 s with sustain 0, so the body is already silent when its
    // release starts at 0.05 s.
    Tone body{.wave = Wave::Sine,
              .startHz = 900,
              .endHz = 260,
              .held = 0.05f,
              .volume = 0.8f,
              .envelope = {0.002f, 0.045f, 0.0f, 0.03f}};
    Tone click{.wave = Wave::Noise,
               .held = 0.008f,
               .volume = 0.25f,
               .envelope = {0.001f, 0.007f, 0.0f, 0.004f},
               .lowPassStartHz = 4000,
               .lowPassEndHz = 1500};
    return Synth(sampleRate).add(body).add(click).build("pop");
}

std::shared_ptr<AudioClip> synthBoing(int sampleRate) {
    Tone spring{.wave = Wave::Triangle,
                .startHz = 160,
                .endHz = 420,
                .held = 0.3f,
                .volume = 0.7f,
                .envelope = {0.004f, 0.25f, 0.35f, 0.15f},
                .vibratoHz = 14,
                .vibratoSemitones = 1.5f};
    // Runs an octave above the spring, 320 to 840 Hz against 160 to 420, but finishes its sweep in
    // 0.12 s instead of 0.3 s.
    Tone twang{.wave = Wave::Square,
               .startHz = 320,
               .endHz = 840,
               .held = 0.12f,
               .volume = 0.12f,
               .duty = 0.3f,
               .envelope = {0.002f, 0.1f, 0.0f, 0.05f},
               .lowPassStartHz = 2500,
               .lowPassEndHz = 900};
    return Synth(sampleRate).add(spring).add(twang).build("boing");
}

std::shared_ptr<AudioClip> synthWoosh(int sampleRate) {
    // Attack and decay together fill the 0.3 s hold, so the noise peaks at 0.18 s and then falls;
    // the cutoff keeps rising through the release, to 0.52 s.
    Tone air{.wave = Wave::Noise,
             .held = 0.3f,
             .volume = 0.9f,
             .envelope = {0.18f, 0.12f, 0.5f, 0.22f},
             .lowPassStartHz = 350,
             .lowPassEndHz = 2600,
             .resonance = 2.5f,
             .seed = 7};
    return Synth(sampleRate).add(air).build("woosh", 0.7f);
}

std::shared_ptr<AudioClip> synthCoin(int sampleRate) {
    Tone first{.wave = Wave::Square,
               .startHz = 988,
               .endHz = 988,
               .held = 0.07f,
               .volume = 0.35f,
               .envelope = {0.002f, 0.02f, 0.8f, 0.01f},
               .lowPassStartHz = 7000,
               .lowPassEndHz = 7000};
    // The delay equals the first note's hold, so this note enters as the first begins its 0.01 s
    // release. The clip lasts 0.07 + 0.05 + 0.3 = 0.42 s.
    Tone second{.wave = Wave::Square,
                .startHz = 1319,
                .endHz = 1319,
                .held = 0.05f,
                .delay = 0.07f,
                .volume = 0.35f,
                .envelope = {0.002f, 0.05f, 0.6f, 0.3f},
                .lowPassStartHz = 7000,
                .lowPassEndHz = 3000};
    return Synth(sampleRate).add(first).add(second).build("coin");
}

} // namespace bb
