#pragma once
// The sound bed of the world around the tower: one looping clip per world, played by one source,
// its loudness set by the controller every frame (quieter as the ball climbs high).
#include <memory>
#include <vector>

#include "game/audio/singleton_mb.h"

namespace bb {

struct AudioClip;
class AudioSource;

/// Lives in the persistent scene, so the bed plays on through scene loads; `Instance()` finds it.
class AmbientAudio : public SingletonMB<AmbientAudio> {
  public:
    static constexpr const char* kTypeName = "AmbientAudio";

    /// One clip per world index; an empty entry plays nothing.
    std::vector<std::shared_ptr<AudioClip>> ambientClips;
    /// One loudness per world index.
    std::vector<float> volumeScales;
    Ref<AudioSource> audioSource;
    /// The world whose clip is playing (-1 none).
    int audioWorldIndex = -1;

    /// Plays world `index`'s clip, unless it is the one already playing.
    void PlayAudio(int index);
    /// The loudness for world `index` with the ball at `ballHeight`: full up to height 60, then
    /// falling off as 60 / height, never below a fifth.
    float volumeFor(int index, float ballHeight) const;

    void Awake() override;
};

} // namespace bb
