/*
 * Links flying coins to the counter: it tells them where to fly, supplies their random numbers,
 * and turns each arrival into a chime and a counter pop. The last note and arrival time are kept
 * between calls, so arrivals have to be reported in time order. Without clips in `coinsfx` or a
 * sound source the chime is skipped, but the counter still pops.
 */
#include "game/economy/reward_stage.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/economy/coin_text_appear.h"

namespace bb {

namespace {
constexpr double kLadderGap = 0.35;  // seconds between coins that still climb the ladder
constexpr float kChimeVolume = 0.5f; // a shimmer over the counter's own coin sound
constexpr float kLadderBaseHz = 987.8f; // B5, the ladder's lowest note
} // namespace

Vec3 RewardStage::counterTarget(const Camera& camera, float depth) const {
    std::optional<Vec2> p = counterPoint ? counterPoint() : std::nullopt;
    Vec2 screen = p ? *p : Vec2{-1, -0.5f};
    return camera.screenToWorldPoint({screen.x, screen.y, depth});
}

Random& RewardStage::random() {
    Random* shared = scene.engine().service<Random>();
    return shared ? *shared : ownRandom_;
}

float RewardStage::randomRange(float min, float max) { return random().range(min, max); }

int RewardStage::nextNote(double now) {
    // Arrivals at 1.0, 1.3 and 1.6 s play notes 0, 1 and 2; the next at 2.5 s comes too late and
    // starts again at 0. Past the top the last note repeats, so ten clips never give an index
    // above 9.
    bool climbing = now - lastArrival_ <= kLadderGap;
    lastArrival_ = now;
    int top = std::max(int(coinsfx.size()) - 1, 0);
    note_ = climbing ? std::min(note_ + 1, top) : 0;
    return note_;
}

void RewardStage::coinArrived(double now) {
    int note = nextNote(now);
    if (AudioSource* source = sounds.get(); source && size_t(note) < coinsfx.size())
        source->playOneShot(coinsfx[size_t(note)], kChimeVolume);
    CoinTextAppear::pop();
}

std::vector<std::shared_ptr<AudioClip>> coinLadderClips() {
    // A major scale from B5; each note chimes with its fifth a moment later.
    const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int s : steps) {
        // Twelve steps double the pitch: step 0 is 987.8 Hz and step 12 is 1975.6 Hz.
        float hz = kLadderBaseHz * std::pow(2.0f, float(s) / 12);
        Tone ding{.wave = Wave::Square,
                  .startHz = hz,
                  .endHz = hz,
                  .held = 0.04f,
                  .volume = 0.35f,
                  .duty = 0.25f,
                  .envelope = {0.001f, 0.05f, 0.3f, 0.08f},
                  .lowPassStartHz = 7000,
                  .lowPassEndHz = 3000};
        Tone fifth = ding;
        fifth.startHz = fifth.endHz = hz * 1.5f;
        fifth.delay = 0.05f;
        fifth.held = 0.08f;
        fifth.envelope.release = 0.2f;
        Tone shine{.wave = Wave::Sine,
                   .startHz = hz * 2,
                   .endHz = hz * 2,
                   .held = 0.02f,
                   .volume = 0.2f,
                   .envelope = {0.001f, 0.2f, 0.0f, 0.1f}};
        clips.push_back(Synth().add(ding).add(fifth).add(shine).deferred("coin"));
    }
    return clips;
}

} // namespace bb
