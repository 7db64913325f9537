#pragma once
// The background music: five seconds after the game starts the song begins and fades in over
// about ten seconds. It lives in the persistent scene, so scene loads do not interrupt it; the
// sound switch silences it with everything else.
#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

struct AudioClip;
class AudioSource;
class Engine;

class MusicManager : public Behaviour {
  public:
    /// Only the first is played, looping; the game's song when none is given.
    std::vector<std::shared_ptr<AudioClip>> songs;
    Ref<AudioSource> audioSource;

    /// Plays the first song from its start and fades it in.
    void PlaySong();

    void Start() override;

  private:
    Routine startLater();
    Routine fadeIn();
};

/// Makes the music object in the persistent scene, unless it is there already.
void ensureMusic(Engine& engine);

} // namespace bb
