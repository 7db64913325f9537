/*
 * Drives a firework by emitting particles by hand and checks that its bang starts with the first
 * burst and is not repeated by a second one. The controller watches the particle system given as
 * subEmitter and plays its clip through the audio source on the same object.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/firework_controller.h"

namespace bb {
namespace {

TEST(FireworkController, TheBangPlaysOnceWhenTheBurstGoesOff) {
    Engine engine;
    engine.scenes().registerScene("s", [](Scene&) {});
    engine.scenes().loadSceneNow("s");
    GameObject& go = engine.scene().createObject("firework");
    auto& ps = go.addComponent<ParticleSystem>();
    // Without this the system could emit by itself and the silent first frame would prove nothing.
    ps.playOnAwake = false;
    auto& source = go.addComponent<AudioSource>();
    auto& bang = go.addComponent<FireworkController>();
    bang.activeClip = fireworkBang();
    bang.subEmitter = &ps;
    engine.frame(1.0f / 60);
    EXPECT_FALSE(source.isPlaying()) << "no sparks, no sound";
    ps.emit(20);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(bang.exploding);
    EXPECT_TRUE(source.isPlaying());
    // Stopping the source first means that a second bang would show up as playing again.
    source.stop();
    ps.emit(20);
    engine.frame(1.0f / 60);
    EXPECT_FALSE(source.isPlaying()) << "once per firework";
    EXPECT_GT(fireworkBang()->length(), 0.5f);
}

} // namespace
} // namespace bb
