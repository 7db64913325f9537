/*
 * Drives AudioSource components through a real engine and scene, and reads the result from the
 * device's mixer. Time passes in two ways: engine.frame advances the null device as in a headless
 * run, while render pulls samples from the mixer directly. The last test replaces the device
 * service with a sounding one, to compare how clips with deferred samples are treated.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/platform.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "sounding_device.h"

using namespace bb;

namespace {

struct Sources : ::testing::Test {
    Engine engine;
    // A scene must be loaded before source() is used, because it creates its object in the current
    // scene.
    Sources() {
        engine.scenes().registerScene("s", [](Scene&) {});
        engine.scenes().loadSceneNow("s");
    }
    AudioSource& source(std::shared_ptr<AudioClip> clip) {
        AudioSource& s = engine.scene().createObject("speaker").addComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    // The device is looked up on each call, so after a test swaps the device service, render()
    // reads from the new one.
    AudioMixer& mixer() { return audioDevice(engine).mixer(); }
    std::vector<float> render(int frames) {
        std::vector<float> out(size_t(frames) * 2);
        mixer().render(out.data(), frames);
        return out;
    }
};

std::shared_ptr<AudioClip> constant(float v, float seconds) {
    return AudioClip::mono("c", 48000, std::vector<float>(size_t(seconds * 48000), v));
}

} // namespace

TEST_F(Sources, NullDeviceKeepsTimeHeadless) {
    AudioSource& s = source(constant(0.5f, 0.1f));
    EXPECT_FALSE(audioDevice(engine).isOutput());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // One engine frame of 1/60 s is 800 samples at 48000 Hz, and the clip holds 4800, so it lasts
    // six frames: three leave it playing and eight take it past its end.
    for (int i = 0; i < 3; ++i)
        engine.frame(1.0f / 60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 3.0f / 60, 1e-3f);
    for (int i = 0; i < 5; ++i)
        engine.frame(1.0f / 60);
    EXPECT_FALSE(s.isPlaying()) << "a 0.1 s clip has ended after 8 frames";
}

TEST_F(Sources, MuteSilencesButKeepsPlaying) {
    AudioSource& s = source(constant(0.5f, 1));
    s.setMute(true);
    s.play();
    auto out = render(100);
    for (float v : out)
        EXPECT_FLOAT_EQ(v, 0);
    EXPECT_TRUE(s.isPlaying());
    s.setMute(false);
    s.setVolume(0.5f);
    // Volume changes are gradual, so the check looks at the last of 400 frames, when the gain has
    // settled: 0.5 * 0.5 = 0.25.
    out = render(400);
    EXPECT_FLOAT_EQ(out[399 * 2], 0.25f);
}

TEST_F(Sources, OneShotsOverlapAndShareTheSourceVolume) {
    AudioSource& s = source(constant(0.2f, 1));
    s.setVolume(0.5f);
    s.playOneShot(constant(0.4f, 0.01f), 1);
    s.playOneShot(constant(0.4f, 0.01f), 0.5f);
    s.play();
    auto out = render(100);
    // The source volume of 0.5 scales the clip and both one-shots, and each one-shot's own volume
    // multiplies it again: 0.1 + 0.2 + 0.1 = 0.4. At 0.01 s the one-shots last 480 frames, so they
    // still sound at frame 10.
    EXPECT_FLOAT_EQ(out[10 * 2], 0.2f * 0.5f + 0.4f * 0.5f + 0.4f * 0.25f);
    s.play(); // restarting the clip leaves one-shots alone
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // Stopped voices fade out before they leave the mixer, so some frames must be rendered before
    // the count can reach zero.
    render(1000);
    EXPECT_EQ(mixer().voiceCount(), 0u) << "stop ends the clip and every one-shot";
}

TEST_F(Sources, LoopAndDisable) {
    AudioSource& s = source(constant(0.5f, 0.01f));
    s.setLoop(true);
    s.play();
    // This is a hundred times the length of the 480-frame clip, so only a looping voice can still
    // be playing.
    render(48000);
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying()) << "a disabled source falls silent";
}

TEST_F(Sources, PlayOnAwakeAndMissingClip) {
    AudioSource& silent = source(nullptr);
    silent.play();
    EXPECT_FALSE(silent.isPlaying());
    GameObject& go = engine.scene().createObject("music");
    // The object is inactive while the component is set up, so the clip and playOnAwake are in
    // place before activation starts the sound.
    go.setActive(false);
    AudioSource& music = go.addComponent<AudioSource>();
    music.clip = constant(0.1f, 1);
    music.playOnAwake = true;
    go.setActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST(PlatformAudio, OpeningNeverFails) {
    // SDL's dummy driver needs no hardware; without an output the null device must stand in.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::shared_ptr<AudioDevice> d = platform::openAudioDevice();
    ASSERT_NE(d, nullptr);
    EXPECT_GT(d->mixer().sampleRate(), 0);
    d->mixer().play(constant(0.1f, 0.1f), {});
    // The device is released right after a voice was started, so closing it with sound still
    // pending is covered as well.
    d.reset();
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(Sources, DeferredClipsAreMadeOnlyForADeviceThatSounds) {
    // Counts how often a clip's samples are really made, across both the headless and the sounding
    // half of the test.
    int made = 0;
    auto deferred = [&made] {
        return AudioClip::deferred("later", [&made] {
            ++made;
            return constant(0.5f, 0.1f);
        });
    };
    auto headless = deferred();
    AudioSource& quiet = source(headless);
    quiet.play();
    quiet.playOneShot(headless);
    EXPECT_FALSE(quiet.isPlaying()) << "the null device plays nothing it would have to make";
    EXPECT_FALSE(headless->ready());

    engine.setService<AudioDevice>(std::make_shared<test::SoundingDevice>());
    auto heard = deferred();
    AudioSource& s = source(heard);
    s.play();
    EXPECT_TRUE(s.isPlaying()) << "the voice waits for its samples";
    // The voice already counts as playing while its samples are being made, so the test has to
    // wait before it looks at length or output.
    ASSERT_TRUE(test::waitUntilReady(*heard));
    EXPECT_EQ(heard->name, "later");
    EXPECT_EQ(heard->frames(), 4800u);
    EXPECT_NEAR(render(10)[0], 0.5f, 1e-3f) << "from its first sample once made";
    s.playOneShot(heard);
    // Playing the clip a second time reuses its samples, and the headless clip never ran its
    // maker, so the total stays at one.
    EXPECT_EQ(made, 1);
}
