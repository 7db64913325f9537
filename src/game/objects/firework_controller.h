#pragma once
// The bang of a firework: once its second burst has gone off, the sound plays once.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

struct AudioClip;
class ParticleSystem;

class FireworkController : public Behaviour {
  public:
    bool exploding = false;
    std::shared_ptr<AudioClip> activeClip;
    /// The burst whose sparks set the sound off (the second of the firework).
    Ref<ParticleSystem> subEmitter;

    void Update() override;
};

/// The bang: a crack of noise falling into a low thump, made once.
std::shared_ptr<AudioClip> fireworkBang();

} // namespace bb
