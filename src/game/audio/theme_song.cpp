/*
 * Lays the song out as a flat list of timed tones, then renders that list to mono samples. Tune,
 * backing and drums are added section by section, each section starting 16 s after the one before.
 * Three steps follow whose order matters: the tail is folded onto the start, the offset is
 * filtered out of the now periodic song, and the peak is scaled last, because the filter can
 * change it.
 */
#include "game/audio/theme_song.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"
#include "game/audio/score_notation.h"

namespace bb {

namespace {

constexpr int kSampleRate = 32000;
constexpr float kEighth = 0.25f; // seconds, at 120 beats a minute
constexpr int kBarEighths = 8;
constexpr int kSectionBars = 8;
constexpr int kSections = 4;
// 0.25 * 8 * 8 * 4 = 64 s, which at kSampleRate is 2,048,000 samples, the exact length of the
// loop.
constexpr float kSongSeconds = kEighth * kBarEighths * kSectionBars * kSections;
constexpr float kPeak = 0.7f; // leaves room for the effects on top

// One chord per bar: the bass root and three chord tones for plucks and pads.
struct Chord {
    std::string_view bass;
    std::string_view tones[3];
};
// Tones run from low to high, not root first: kF has its root on top. All of them lie between G3
// and G4, so the chords change without leaps, and the pluck pattern counts on the rising order.
constexpr Chord kC{"C3", {"C4", "E4", "G4"}};
constexpr Chord kAm{"A2", {"A3", "C4", "E4"}};
constexpr Chord kF{"F2", {"A3", "C4", "F4"}};
constexpr Chord kG{"G2", {"G3", "B3", "D4"}};
constexpr Chord kEm{"E2", {"G3", "B3", "E4"}};

enum class Lead { Square, Flute };
enum class Backing { Plucks, Pads };
enum class Beat { Straight, Driving, HalfTime };

struct Section {
    Chord bars[kSectionBars];
    std::string_view tune;
    Lead lead;
    Backing backing;
    Beat beat;
};

// Lengths are in eighths, and each tune adds up to 64 of them, rests included, to fill its
// section's eight bars. A longer tune would run into the next section, a shorter one would end in
// a gap.
constexpr std::string_view kVerse =
    "E5/2 G5/1 E5/1 D5/2 C5/2  A4/2 C5/2 E5/4  F5/2 E5/1 D5/1 C5/2 A4/2  B4/2 D5/2 G5/4 "
    "E5/2 G5/1 E5/1 D5/2 C5/2  A4/2 C5/2 E5/2 A5/2  G5/2 F5/1 E5/1 D5/2 F5/2  D5/3 B4/1 G4/4";
constexpr std::string_view kAnswer =
    "A5/3 G5/1 F5/2 A5/2  G5/3 F5/1 E5/2 D5/2  E5/3 D5/1 B4/2 E5/2  C5/6 -/2 "
    "A4/2 C5/2 F5/2 A5/2  B5/2 A5/2 G5/2 D5/2  E5/8  -/2 G5/2 E5/2 D5/2";
constexpr std::string_view kBridge =
    "C6/4 B5/2 A5/2  A5/4 G5/2 F5/2  G5/4 E5/2 C5/2  D5/6 -/2 "
    "E5/2 A5/2 C6/2 B5/2  A5/2 F5/2 C6/2 A5/2  G5/2 E5/2 G5/2 C6/2  B5/4 D6/4";

// The first and third rows share chords and tune and differ in lead and drums, so a change to
// kVerse must suit both. The half-time row stands last because its closing drum roll leads into
// the loop's start.
const Section kSong[kSections] = {
    {{kC, kAm, kF, kG, kC, kAm, kF, kG}, kVerse, Lead::Square, Backing::Plucks, Beat::Straight},
    {{kF, kG, kEm, kAm, kF, kG, kC, kC}, kAnswer, Lead::Square, Backing::Pads, Beat::Driving},
    {{kC, kAm, kF, kG, kC, kAm, kF, kG}, kVerse, Lead::Flute, Backing::Plucks, Beat::Driving},
    {{kAm, kF, kC, kG, kAm, kF, kC, kG}, kBridge, Lead::Flute, Backing::Pads, Beat::HalfTime},
};

// A name that noteHz does not know gives 0 Hz instead of failing. Twelve semitones double the
// pitch, and seven multiply it by about 1.5.
float hz(std::string_view name, int semitones = 0) {
    return noteHz(name).value_or(0) * std::exp2(float(semitones) / 12.0f);
}

// Tones of the song, times in seconds from its start.
class Arrangement {
  public:
    void add(Tone t) { tones_.push_back(t); }
    const std::vector<Tone>& tones() const { return tones_; }

    // Adds two tones for each note. The local tone is changed and added again, which works because
    // `add` takes a copy, so the first tone keeps its own values.
    void lead(Lead kind, float at, float seconds, float f) {
        if (kind == Lead::Square) {
            Tone t{.wave = Wave::Square, .startHz = f, .endHz = f, .held = seconds * 0.85f, .delay = at,
                   .volume = 0.13f, .duty = 0.25f, .envelope = {0.01f, 0.12f, 0.55f, 0.12f},
                   .vibratoHz = 5.5f, .vibratoSemitones = 0.12f, .lowPassStartHz = 3200, .lowPassEndHz = 1500};
            add(t);
            // The echo of a note at 2 s starts at 2.75 s, at volume 0.13 * 0.35, about 0.045. Near
            // the song's end it falls past the last bar, and renderLooped brings it in at the
            // start.
            t.delay += 3 * kEighth; // a soft echo a dotted quarter later
            t.volume *= 0.35f;
            add(t);
        } else {
            Tone t{.wave = Wave::Triangle, .startHz = f, .endHz = f, .held = seconds * 0.9f, .delay = at,
                   .volume = 0.3f, .envelope = {0.04f, 0.1f, 0.75f, 0.18f},
                   .vibratoHz = 5, .vibratoSemitones = 0.2f};
            add(t);
            t.wave = Wave::Sine; // the breathy upper partial
            t.startHz = t.endHz = 2 * f;
            t.volume = 0.06f;
            add(t);
        }
    }

    void bass(float at, float seconds, float f) {
        add({.wave = Wave::Saw, .startHz = f, .endHz = f, .held = seconds * 0.8f, .delay = at, .volume = 0.26f,
             .envelope = {0.005f, 0.15f, 0.6f, 0.05f}, .lowPassStartHz = 1100, .lowPassEndHz = 450,
             .resonance = 1.2f});
        add({.wave = Wave::Sine, .startHz = f, .endHz = f, .held = seconds * 0.8f, .delay = at, .volume = 0.22f,
             .envelope = {0.005f, 0.15f, 0.7f, 0.05f}});
    }

    void pluck(float at, float f) {
        add({.wave = Wave::Triangle, .startHz = f, .endHz = f, .held = 0.02f, .delay = at, .volume = 0.11f,
             .envelope = {0.003f, 0.02f, 1, 0.3f}});
    }

    void pad(float at, float seconds, float f) {
        add({.wave = Wave::Saw, .startHz = f, .endHz = f * 1.003f, .held = seconds, .delay = at, .volume = 0.05f,
             .envelope = {0.5f, 0.3f, 0.8f, 0.5f}, .lowPassStartHz = 500, .lowPassEndHz = 900});
    }

    void kick(float at) {
        add({.wave = Wave::Sine, .startHz = 140, .endHz = 42, .held = 0.09f, .delay = at, .volume = 0.6f,
             .envelope = {0.001f, 0.09f, 0.3f, 0.12f}});
    }

    // The noise seed comes from the hit's time, so hits differ from each other yet each build
    // sounds the same. At 0.5 s the seed is 503, while a hat at that moment gets 507 and so does
    // not repeat the snare's noise.
    void snare(float at, float volume = 1) {
        add({.wave = Wave::Noise, .held = 0.04f, .delay = at, .volume = 0.2f * volume,
             .envelope = {0.001f, 0.04f, 0.3f, 0.13f}, .lowPassStartHz = 6000, .lowPassEndHz = 2500,
             .seed = uint32_t(at * 1000) + 3});
        add({.wave = Wave::Triangle, .startHz = 190, .endHz = 150, .held = 0.03f, .delay = at,
             .volume = 0.18f * volume, .envelope = {0.001f, 0.03f, 0.2f, 0.06f}});
    }

    void hat(float at, bool open) {
        add({.wave = Wave::Noise, .held = 0.01f, .delay = at, .volume = open ? 0.05f : 0.07f,
             .envelope = {0.001f, 0.01f, open ? 0.5f : 0.0f, open ? 0.16f : 0.03f},
             .seed = uint32_t(at * 1000) + 7});
    }

  private:
    std::vector<Tone> tones_;
};

void arrangeTune(Arrangement& a, const Section& s, float start) {
    for (const ScoreNote& n : parseNotes(s.tune))
        a.lead(s.lead, start + n.start * kEighth, n.length * kEighth, n.hz);
}

// Each bar gets its chord from the section. Over kC the plucks go C4 E4 G4 E4, then the same four
// an octave higher, while pads hold all three tones for the whole bar.
void arrangeBacking(Arrangement& a, const Section& s, float start) {
    static constexpr int kPluckOrder[kBarEighths] = {0, 1, 2, 1, 0, 1, 2, 1};
    const float bar = kBarEighths * kEighth;
    for (int b = 0; b < kSectionBars; ++b) {
        const Chord& c = s.bars[b];
        const float at = start + float(b) * bar;
        if (s.backing == Backing::Plucks) {
            for (int e = 0; e < kBarEighths; ++e)
                a.pluck(at + float(e) * kEighth, hz(c.tones[kPluckOrder[e]], e >= 4 ? 12 : 0));
        } else {
            for (std::string_view tone : c.tones) a.pad(at, bar, hz(tone));
        }
        if (s.beat == Beat::HalfTime) {
            a.bass(at, 6 * kEighth, hz(c.bass));
            a.bass(at + 6 * kEighth, 2 * kEighth, hz(c.bass, 7));
        } else {
            // A bouncing line: root, root, octave, fifth, root, octave.
            static constexpr int kStep[6][3] = {{0, 2, 0}, {2, 1, 0}, {3, 1, 12}, {4, 2, 7}, {6, 1, 0}, {7, 1, 12}};
            // A row holds start and length in eighths, then semitones above the root: {3, 1, 12}
            // begins 0.75 s into the bar, has a length of 0.25 s and sounds an octave up. The
            // lengths add up to the bar's 8 eighths.
            for (const auto& step : kStep)
                a.bass(at + float(step[0]) * kEighth, float(step[1]) * kEighth, hz(c.bass, step[2]));
        }
    }
}

void arrangeDrums(Arrangement& a, const Section& s, float start) {
    const float bar = kBarEighths * kEighth;
    for (int b = 0; b < kSectionBars; ++b) {
        const float at = start + float(b) * bar;
        const bool lastBar = b == kSectionBars - 1;
        if (s.beat == Beat::HalfTime) {
            a.kick(at);
            // The last bar leaves this hit out because the roll below already strikes the snare on
            // every eighth, this one included. The roll's volume climbs from 0.4 to 0.96.
            if (!lastBar) a.snare(at + 4 * kEighth);
            for (int e = 0; e < kBarEighths; e += 2) a.hat(at + float(e) * kEighth, false);
            if (lastBar) // a roll that swells back into the verse
                for (int e = 0; e < kBarEighths; ++e) a.snare(at + float(e) * kEighth, 0.4f + 0.08f * float(e));
            continue;
        }
        a.kick(at);
        a.kick(at + 4 * kEighth);
        // Driving differs from Straight by this extra kick just after the middle of the bar and by
        // an open hat on the last eighth.
        if (s.beat == Beat::Driving) a.kick(at + 5 * kEighth);
        a.snare(at + 2 * kEighth);
        a.snare(at + 6 * kEighth);
        for (int e = 0; e < kBarEighths; ++e) a.hat(at + float(e) * kEighth, s.beat == Beat::Driving && e == 7);
    }
}

// Sound that rings past the end comes in again at the start, so the loop has no seam.
std::vector<float> renderLooped(const std::vector<Tone>& tones) {
    std::vector<float> samples;
    for (const Tone& t : tones) Synth::render(t, kSampleRate, samples);
    const size_t length = size_t(kSongSeconds * kSampleRate);
    // Sample 2,048,100, for example, is added to sample 100. The resize must come after this, as
    // it cuts the tail off; a render shorter than the song is filled up with silence.
    for (size_t i = length; i < samples.size(); ++i) samples[i - length] += samples[i];
    samples.resize(length, 0.0f);
    return samples;
}

// A gentle high-pass at 20 Hz takes out the offset that narrow pulses leave. The song is
// periodic, so a first pass settles the filter and the second, kept, pass joins its own end.
void removeOffset(std::vector<float>& samples) {
    constexpr float kCutoffHz = 20;
    const float keep = std::exp(-2 * 3.14159265f * kCutoffHz / float(kSampleRate));
    float lastIn = 0, lastOut = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : samples) {
            // Only changes in the input get through: while it stays constant, s - lastIn is 0 and
            // the output shrinks by `keep`, about 0.996, with each sample.
            float out = keep * (lastOut + s - lastIn);
            // Must be read before `s` is overwritten below, since the filter needs the previous
            // input, not the previous result. The first pass writes nothing, so the second sees
            // the same input.
            lastIn = s;
            lastOut = out;
            if (pass == 1) s = out;
        }
}

} // namespace

std::shared_ptr<AudioClip> buildThemeSong() {
    Arrangement a;
    const float sectionSeconds = kSectionBars * kBarEighths * kEighth;
    for (int i = 0; i < kSections; ++i) {
        const float start = float(i) * sectionSeconds;
        arrangeTune(a, kSong[i], start);
        arrangeBacking(a, kSong[i], start);
        arrangeDrums(a, kSong[i], start);
    }
    std::vector<float> samples = renderLooped(a.tones());
    removeOffset(samples);
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence would make this a division by zero. Otherwise a loudest sample of 1.4 halves
    // everything.
    if (loudest > 0)
        for (float& s : samples) s *= kPeak / loudest;
    return AudioClip::mono("theme song", kSampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> themeSong() {
    // Hands over the builder, not a finished song, so the work can wait until it is needed. The
    // static is set up once, and all callers share the one clip.
    static const std::shared_ptr<AudioClip> song = AudioClip::deferred("theme song", buildThemeSong);
    return song;
}

} // namespace bb
