/*
 * Runs the music, sound switch and ambient lookup inside a real Engine, with a SoundingDevice as
 * its audio service. The fixture makes the song, then loads a scene whose setup calls ensureMusic,
 * which leaves an AudioSource in the persistent scene. Tests step time in sixtieths of a second
 * and read that source, or render the mixer by hand. The device has to be set before the scene
 * loads.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/audio/ambient_audio.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_switch.h"
#include "game/audio/theme_song.h"
#include "log_capture.h"
#include "sounding_device.h"

namespace bb {
namespace {

struct AudioScene : ::testing::Test {
    Engine engine;
    AudioScene() {
        // The song is made only for a device that sounds; made up front, it plays in step.
        engine.setService<AudioDevice>(std::make_shared<test::SoundingDevice>());
        themeSong()->makeNow();
        engine.scenes().registerScene("level", [](Scene& s) { ensureMusic(s.engine()); });
        engine.scenes().loadSceneNow("level");
    }
    // Adding 0.5 rounds to whole frames, so 4.9 s gives 294 frames even if the float product lands
    // just under 294.
    void seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) engine.frame(1.0f / 60);
    }
    // Dereferences the lookup unchecked, so the scene load in the constructor must already have
    // created the music.
    AudioSource& music() { return *engine.scenes().persistent().findObjectOfType<AudioSource>(); }
};

TEST_F(AudioScene, TheSongStartsAfterFiveSecondsAndFadesInOverTen) {
    seconds(4.9f);
    EXPECT_FALSE(music().isPlaying());
    // Time is now 5.1 s, a tenth of a second into the fade, so the volume can have risen by only a
    // few steps of 0.005.
    seconds(0.2f);
    ASSERT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip, themeSong());
    EXPECT_TRUE(music().loop());
    EXPECT_LT(music().volume(), 0.05f);
    // At 10.1 s about 102 steps have passed, which gives roughly 0.51.
    seconds(5);
    EXPECT_NEAR(music().volume(), 0.5f, 0.03f) << "0.005 every 0.05 s";
    seconds(5.5f);
    EXPECT_FLOAT_EQ(music().volume(), 1) << "lands on exactly full";
}

TEST_F(AudioScene, SceneLoadsNeitherRestartNorDuplicateTheMusic) {
    seconds(6);
    float playedFor = music().time();
    engine.scenes().loadScene("level");
    seconds(1);
    EXPECT_EQ(engine.scenes().persistent().findObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_GT(music().time(), playedFor) << "the song goes on through the load";
}

TEST_F(AudioScene, TheSoundSwitchSilencesEverythingTheMixerPlays) {
    AudioMixer& mixer = audioDevice(engine).mixer();
    // A constant signal makes the rendered peak a direct reading of the gain.
    auto tone = AudioClip::mono("tone", 48000, std::vector<float>(48000, 0.5f));
    auto loudest = [&] {
        // Two floats for each of the 512 frames asked for.
        std::vector<float> out(2 * 512);
        float peak = 0;
        for (int i = 0; i < 4; ++i) {
            mixer.render(out.data(), 512);
            for (float v : out) peak = std::max(peak, std::fabs(v));
        }
        return peak;
    };
    applySoundSwitch(engine, true);
    mixer.play(tone, {});
    EXPECT_FLOAT_EQ(loudest(), 0);
    // The tone is not played again, so hearing it now shows that it kept running while muted.
    applySoundSwitch(engine, false);
    EXPECT_GT(loudest(), 0.4f);
}

TEST_F(AudioScene, TwoAmbientObjectsWarnOncePerLookupAndTheFirstIsUsed) {
    test::LogCapture log;
    auto& first = engine.scene().createObject("ambient 1").addComponent<AmbientAudio>();
    engine.scene().createObject("ambient 2").addComponent<AmbientAudio>();
    EXPECT_EQ(AmbientAudio::Instance(), &first);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                         "There is more than one manager of this type in this scene : AmbientAudio"),
              1);
    EXPECT_EQ(AmbientAudio::Instance(), &first) << "the found one is kept";
    engine.scene().destroy(first.gameObject());
    engine.frame(1.0f / 60);
    // Drops the earlier warning so the check below sees just the second lookup.
    log.lines.clear();
    AmbientAudio* next = AmbientAudio::Instance();
    EXPECT_TRUE(next && next != &first) << "a destroyed instance is looked up again";
    EXPECT_TRUE(log.lines.empty()) << "one left: no warning";
    AmbientAudio::SetActive(false);
    EXPECT_FALSE(next->gameObject().activeSelf());
}

TEST_F(AudioScene, NoAmbientObjectMeansNoInstanceAndNoneIsMade) {
    EXPECT_EQ(AmbientAudio::Instance(), nullptr);
    // Switching with no instance must neither crash nor create one.
    AmbientAudio::SetActive(true);
    EXPECT_EQ(AmbientAudio::Instance(), nullptr);
}

} // namespace
} // namespace bb
