#include "game/shop/purchase_sounds.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/audio_clip.h"

namespace bb {

namespace {
// Each variant's bell: a root and the semitones of the two notes that follow it.
struct Chord {
    float root;
    std::array<int, 2> steps;
};
constexpr std::array<Chord, kPurchaseSoundCount> kChords{{{1318.5f, {4, 7}}, {1174.7f, {5, 9}}, {1396.9f, {3, 8}}}};
constexpr float kLength = 0.7f, kBellStart = 0.07f, kNoteGap = 0.06f;
} // namespace

SynthClip synthesizePurchaseSound(int variant) {
    const Chord& chord = kChords[size_t(std::clamp(variant, 0, kPurchaseSoundCount - 1))];
    Synth s(kLength, 4242u + uint32_t(variant));
    // The drawer: a short clack of bright noise and a low knock.
    s.noiseBurst(5000, 0.5f, 0.02f, true);
    s.partial(180, 0.5f, 0.03f);
    // The bell: the root, then two notes of the chord, each with its ringing overtone.
    for (int n = 0; n < 3; ++n) {
        float f = chord.root * (n == 0 ? 1 : semitones(chord.steps[size_t(n - 1)]));
        float at = kBellStart + kNoteGap * float(n);
        s.partial(f, 0.5f, 0.25f, at);
        s.partial(f * 2.76f, 0.12f, 0.08f, at);
    }
    return {"purchase", s.finish()};
}

const std::vector<std::shared_ptr<AudioClip>>& purchaseClips() {
    static const std::vector<std::shared_ptr<AudioClip>> clips = [] {
        std::vector<std::shared_ptr<AudioClip>> out;
        for (int v = 0; v < kPurchaseSoundCount; ++v)
            out.push_back(AudioClip::deferred("purchase " + std::to_string(v), [v] {
                SynthClip c = synthesizePurchaseSound(v);
                return AudioClip::mono(std::string(c.name), kSoundRate, std::move(c.samples));
            }));
        return out;
    }();
    return clips;
}

} // namespace bb
