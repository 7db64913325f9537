/*
 * Synthesizes a background sound for each world and hands the whole set to one lasting audio
 * object. Each clip is a list of voices on an eight-second loop: a bed of wind, surf or hum,
 * mostly with short notes laid over it. Clips are created on first request and then shared from a
 * cache. They go into the audio object in world order next to their loudness, so the same index
 * finds both.
 */
#include "game/objects/worlds/world_ambience.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/audio/ambient_audio.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/worlds/more_worlds.h"

namespace bb {

namespace worlds {

namespace {

constexpr float kLoop = 8; // seconds
// Beds hold nothing high, so half the usual rate is plenty; the mixer resamples.
constexpr int kSampleRate = 22050;
// Full loudness from the first sample to the last: for beds that run the whole loop.
constexpr Envelope kFlat{0.01f, 0, 1, 0.01f};

// Noise through a low-pass that opens over the first half of the loop and closes over the
// second, so the loop starts and ends on the same colour of sound.
void wind(Synth& s, float lowHz, float highHz, float volume, uint32_t seed) {
    // A voice lasts its delay plus `held` plus the envelope's release. This half fades out during
    // the 0.01 s in which the second fades in, so the join has no hole.
    s.add({.wave = Wave::Noise,
           .held = kLoop / 2,
           .volume = volume,
           .envelope = kFlat,
           .lowPassStartHz = lowHz,
           .lowPassEndHz = highHz,
           .seed = seed});
    // Held 0.01 less, so that the release ends exactly at the loop's end: 4 + 3.99 + 0.01 = 8. It
    // uses seed + 1 for different noise, so callers should leave a gap of two between seeds.
    s.add({.wave = Wave::Noise,
           .held = kLoop / 2 - 0.01f,
           .delay = kLoop / 2,
           .volume = volume,
           .envelope = kFlat,
           .lowPassStartHz = highHz,
           .lowPassEndHz = lowHz,
           .seed = seed + 1});
}

// Two swells of surf a loop.
void waves(Synth& s, float volume) {
    // Each swell lasts 2.2 + 1.6 = 3.8 s and they start 4 s apart, so the second dies away at 7.8,
    // before the loop ends. The filter falls from 1400 to 260 Hz, bright at first and dull as the
    // water draws back.
    for (int i = 0; i < 2; ++i)
        s.add({.wave = Wave::Noise,
               .held = 2.2f,
               .delay = kLoop / 2 * float(i),
               .volume = volume,
               .envelope = {1.4f, 0.4f, 0.7f, 1.6f},
               .lowPassStartHz = 1400,
               .lowPassEndHz = 260,
               .seed = 7u + uint32_t(i)});
}

// Short pitched notes at `times`, cycling through `hz`.
void notes(Synth& s, Wave wave, const std::vector<float>& times, const std::vector<float>& hz, float held,
           float release, float volume, float sweep = 1) {
    // `hz` must not be empty, since its size is the divisor here. With fewer pitches than times
    // the list starts over. `sweep` multiplies the end pitch: 760 Hz with 0.45 slides down to 342.
    for (size_t i = 0; i < times.size(); ++i) {
        float f = hz[i % hz.size()];
        s.add({.wave = wave,
               .startHz = f,
               .endHz = f * sweep,
               .held = held,
               .delay = times[i],
               .volume = volume,
               .envelope = {0.004f, held, 0.5f, release}});
    }
}

// A pure tone plus a quieter, filtered saw an octave above it, which adds some edge to the low
// note. Both end at 7.99 s, inside the loop.
void hum(Synth& s, float hz, float volume) {
    s.add({.wave = Wave::Sine,
           .startHz = hz,
           .endHz = hz,
           .held = kLoop - 0.02f,
           .volume = volume,
           .envelope = kFlat});
    s.add({.wave = Wave::Saw,
           .startHz = hz * 2,
           .endHz = hz * 2,
           .held = kLoop - 0.02f,
           .volume = volume * 0.4f,
           .envelope = kFlat,
           .lowPassStartHz = 380,
           .lowPassEndHz = 380});
}

// When adding a note, check that delay, hold and release stay within 8 s, or its tail passes the
// loop point. The latest tail at present is the last candy chime: 6.4 + 0.05 + 1.4 = 7.85.
std::shared_ptr<AudioClip> build(int world) {
    Synth s(kSampleRate);
    // A silent voice the length of the loop sets the clip's length; every sound ends inside it.
    s.add({.held = kLoop - 0.01f, .volume = 0, .envelope = {0.001f, 0, 1, 0.01f}});
    switch (MoreWorlds(world)) {
    case MoreWorlds::CandyWorldHard:
        wind(s, 300, 700, 0.25f, 1);
        notes(s, Wave::Triangle, {0.6f, 2.9f, 5.1f, 6.4f}, {1568, 1319, 1760, 2093}, 0.05f, 1.4f, 0.1f);
        break;
    case MoreWorlds::ForestWorld:
        wind(s, 250, 600, 0.25f, 3);
        // The highest sweep here ends at 3300 * 1.25 = 4125 Hz, well under the 11025 Hz that this
        // sample rate can carry.
        notes(s, Wave::Sine, {1.2f, 1.32f, 1.44f, 4.1f, 6.3f, 6.42f}, {2900, 3300, 3100}, 0.07f, 0.05f, 0.12f,
              1.25f);
        break;
    case MoreWorlds::WinterWorld:
        wind(s, 500, 1500, 0.3f, 5);
        break;
    case MoreWorlds::WaterWorld:
        waves(s, 0.25f);
        notes(s, Wave::Sine, {1.7f, 3.9f, 6.1f}, {760, 640}, 0.05f, 0.06f, 0.12f,
              0.45f); // drops into the lagoon
        break;
    case MoreWorlds::SeaWorld:
        waves(s, 0.45f);
        notes(s, Wave::Sine, {2.5f, 2.62f, 6.9f}, {1900, 1650}, 0.12f, 0.08f, 0.06f, 0.8f); // gulls far off
        break;
    case MoreWorlds::InHouseWorld:
        hum(s, 50, 0.05f);
        // One tick a second on an eight-second loop keeps the beat across the seam, as the tick at
        // 0 follows the one at 7 by a second. The shared seed makes all ticks sound alike.
        for (int i = 0; i < 8; ++i) // the clock
            s.add({.wave = Wave::Noise,
                   .held = 0.008f,
                   .delay = float(i),
                   .volume = 0.15f,
                   .envelope = {0.001f, 0.006f, 0.2f, 0.02f},
                   .lowPassStartHz = 3500,
                   .lowPassEndHz = 3500,
                   .seed = 11});
        break;
    case MoreWorlds::SciFiWorld:
        wind(s, 150, 350, 0.22f, 13);
        notes(s, Wave::Sine, {1, 5}, {220, 330}, 1.2f, 1.5f, 0.05f, 1.5f);
        break;
    case MoreWorlds::DesertWorld:
        wind(s, 200, 900, 0.28f, 17);
        break;
    case MoreWorlds::CandyHouseWorld:
        hum(s, 55, 0.04f);
        // Twelve times over six pitches play the same phrase twice, the second time exactly 4 s
        // later.
        notes(s, Wave::Sine, {0, 0.5f, 1, 1.5f, 2, 3, 4, 4.5f, 5, 5.5f, 6, 7},
              {1047, 1319, 1568, 1319, 1175, 1047}, 0.08f, 0.6f, 0.09f);
        break;
    case MoreWorlds::SamuraiWorld:
        wind(s, 300, 800, 0.22f, 19);
        notes(s, Wave::Triangle, {0.8f, 0.95f, 4.6f, 4.8f, 4.95f}, {2637, 2349, 2794}, 0.03f, 1.8f, 0.08f);
        break;
    case MoreWorlds::SciFiHouseWorld:
        hum(s, 45, 0.08f);
        notes(s, Wave::Square, {1.5f, 1.62f, 5.2f}, {1760, 2349}, 0.05f, 0.03f, 0.04f);
        break;
    }
    return s.deferred("ambience " + std::string(worldName(world)), 0.5f);
}

} // namespace

// Gives null for an index outside the worlds. The static array keeps its own reference, so a clip
// stays alive after callers drop theirs.
std::shared_ptr<AudioClip> ambienceClip(int index) {
    if (index < 0 || index >= kWorldCount) return nullptr;
    static std::array<std::shared_ptr<AudioClip>, kWorldCount> clips;
    if (!clips[size_t(index)]) clips[size_t(index)] = build(index);
    return clips[size_t(index)];
}

} // namespace worlds

void ensureAmbientAudio(Engine& engine) {
    // Makes repeated calls harmless: once an instance exists, nothing more is created.
    if (AmbientAudio::Instance()) return;
    GameObject& go = engine.scenes().persistent().createObject("AmbientAudio");
    auto& source = go.addComponent<AudioSource>();
    source.setLoop(true);
    auto& ambient = go.addComponent<AmbientAudio>();
    ambient.audioSource = &source;
    // Both lists grow in the same pass, which keeps entry i of each on world i.
    for (int i = 0; i < kWorldCount; ++i) {
        ambient.ambientClips.push_back(worlds::ambienceClip(i));
        ambient.volumeScales.push_back(worlds::ambientVolumeScale(i));
    }
}

} // namespace bb
