#pragma once
// The sound bed of the world around the tower: one looping clip per world, played by one source,
// its loudness set by the controller every frame (quieter as the ball climbs high).
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class AudioClip;
class AudioSource;

class AmbientAudio : public Behaviour {
  public:
    /// The ambience of the current scene; empty when none lives.
    static Ref<AmbientAudio> instance;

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
    void OnDestroy() override;
};

} // namespace bb
