/*
 * Switches one looping source between the worlds' clips and works out how loud the bed should be,
 * which it returns to the caller without touching the source.
 */
#include "game/audio/ambient_audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

namespace bb {

namespace {
// Up to this height the bed plays at full loudness; above it, it fades as kFadeHeight / height.
constexpr float kFadeHeight = 60;
// Reached at height 300, where 60 / 300 = 0.2.
constexpr float kQuietest = 0.2f;
} // namespace

void AmbientAudio::Awake() {
    if (!audioSource) audioSource = gameObject().getComponent<AudioSource>();
}

void AmbientAudio::PlayAudio(int index) {
    AudioSource* source = audioSource.get();
    if (!source || index < 0 || size_t(index) >= ambientClips.size()) return;
    if (ambientClips[size_t(index)] == source->clip) return;
    source->stop();
    audioWorldIndex = index;
    source->clip = ambientClips[size_t(index)];
    source->setLoop(true);
    if (source->clip) source->play();
}

// At height 120 a scale of 0.8 gives 60 / 120 * 0.8 = 0.4. An index without a scale counts as 1.
float AmbientAudio::volumeFor(int index, float ballHeight) const {
    float f = ballHeight <= kFadeHeight ? 1 : std::clamp(kFadeHeight / ballHeight, kQuietest, 1.0f);
    float scale = index >= 0 && size_t(index) < volumeScales.size() ? volumeScales[size_t(index)] : 1;
    return f * scale;
}

} // namespace bb
