/*
 * Plays a firework's bang once, as soon as its second burst shows. Each Update polls the
 * sub-emitter until it holds live particles, then plays activeClip and latches exploding;
 * fireworkBang synthesises a clip on its first call and hands the same one to later callers.
 */
#include "game/objects/firework_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace bb {

void FireworkController::Update() {
    ParticleSystem* burst = subEmitter.get();
    if (exploding || !burst || burst->particleCount() == 0) return;
    if (auto* source = gameObject().getComponent<AudioSource>(); source && activeClip) source->playOneShot(activeClip);
    // Set even when there was no source or clip to play, so one supplied later stays silent while
    // the flag holds.
    exploding = true;
}

std::shared_ptr<AudioClip> fireworkBang() {
    static const std::shared_ptr<AudioClip> bang = [] {
        Tone crack{.wave = Wave::Noise, .held = 0.04f, .volume = 0.8f, .envelope = {0.001f, 0.05f, 0.4f, 0.7f},
                   .lowPassStartHz = 5000, .lowPassEndHz = 250, .seed = 41};
        Tone thump{.wave = Wave::Sine, .startHz = 110, .endHz = 38, .held = 0.12f, .volume = 0.7f,
                   .envelope = {0.002f, 0.1f, 0.4f, 0.3f}};
        Tone crackle{.wave = Wave::Noise, .held = 0.5f, .delay = 0.25f, .volume = 0.12f,
                     .envelope = {0.05f, 0.2f, 0.5f, 0.4f}, .lowPassStartHz = 7000, .lowPassEndHz = 3000, .seed = 43};
        return Synth(32000).add(crack).add(thump).add(crackle).build("firework", 0.8f);
    }();
    return bang;
}

} // namespace bb
