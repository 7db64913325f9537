// The settings screen through taps on the real gameplay scene: the switches, their saving, the
// confirmation vibration and the privacy button.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/haptics/recording_haptics.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/autoplay.h"
#include "game/ball/ball_stage.h"
#include "game/records/game_data.h"
#include "game/services/quorbit.h"
#include "game/ui/menu_view.h"
#include "game/ui/settings_view.h"
#include "game_in_folder.h"
#include "temp_folder.h"

using namespace bb;

namespace {

// Plays the settings screen by tapping its buttons on level 0. The fixture puts a recording
// haptics service into the engine before any level opens, so that a test can compare the exact
// list of vibration calls. Each test calls start with a record, opens the screen with the menu's
// gear, taps, and then reads the views, the record, the recorder or the mixer's output. One test
// stands apart from the fixture and reads small settings files from a temporary folder.
struct SettingsFlow : ::testing::Test, test::GameInFolder {
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();

    SettingsFlow() { engine.setService<Haptics>(haptics); }
    void start(GameData d = GameData::fresh()) {
        openAt(0, d);
        frames(2);
    }
    // Looks the view up at each call, so a test that loads the scene again does not hold on to a
    // view of the scene before.
    SettingsView& settings() { return *SettingsView::instance; }
    void openSettings() { tap(*MenuView::instance->settingsButton); }
    // The loudest sample a tone reaches through the mixer now.
    float loudestTone() {
        AudioMixer& mixer = audioDevice(engine).mixer();
        mixer.play(AudioClip::mono("tone", 48000, std::vector<float>(9600, 0.5f)), {});
        // Two floats for each of the 512 frames in a block. The clip's 9600 samples far outlast
        // the 4 x 512 = 2048 frames rendered, so the tone does not run out during the measurement.
        std::vector<float> out(2 * 512);
        float peak = 0;
        for (int i = 0; i < 4; ++i) {
            mixer.render(out.data(), 512);
            for (float v : out) peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }
};

} // namespace

TEST_F(SettingsFlow, TheGearOpensTheScreenAndClosingBringsTheMenuBack) {
    start();
    openSettings();
    EXPECT_TRUE(SettingsView::isOpen());
    EXPECT_FALSE(MenuView::instance->active);
    EXPECT_TRUE(settings().soundOn->activeSelf());
    EXPECT_FALSE(settings().soundOff->activeSelf());
    EXPECT_FALSE(settings().CMButton->activeSelf()) << "the developer button is for --dev";
    tap(*engine.scene().find("Canvas/SettingsView/container/panel/CloseButton"));
    EXPECT_FALSE(SettingsView::isOpen());
    EXPECT_TRUE(MenuView::instance->active);
    EXPECT_FALSE(engine.scene().findSystem<BallStage>()->started) << "taps on the screens start no level";
}

TEST_F(SettingsFlow, MutingSoundKeepsTheGameSilentAfterAReload) {
    start();
    // Proves that the probe hears a tone while sound is on. Without it the silent checks below
    // would also pass with a mixer that plays nothing.
    EXPECT_GT(loudestTone(), 0.4f);
    openSettings();
    tap(*settings().SoundButton);
    EXPECT_TRUE(GameData::data.soundMuted);
    EXPECT_TRUE(settings().soundOff->activeSelf());
    EXPECT_FLOAT_EQ(loudestTone(), 0);
    engine.scenes().loadSceneNow("main"); // the record is read again from the file
    frames(2);
    EXPECT_TRUE(GameData::data.soundMuted) << "the switch was saved at once";
    EXPECT_FLOAT_EQ(loudestTone(), 0);
    openSettings();
    EXPECT_TRUE(settings().soundOff->activeSelf());
    tap(*settings().SoundButton);
    EXPECT_GT(loudestTone(), 0.4f);
}

TEST_F(SettingsFlow, VibrationBackOnVibratesOnceAndOffDoesNot) {
    start();
    openSettings();
    tap(*settings().VibrateButton);
    EXPECT_TRUE(GameData::data.hapticsMuted);
    EXPECT_TRUE(settings().vibrateOff->activeSelf());
    EXPECT_TRUE(haptics->calls().empty()) << "switching off is silent";
    tap(*settings().VibrateButton);
    EXPECT_FALSE(GameData::data.hapticsMuted);
    // Comparing the whole list checks the kind and the number of calls together. It was empty
    // before this tap, so the one entry comes from switching back on.
    EXPECT_EQ(haptics->calls(), std::vector<HapticCall>{HapticCall::Vibration});
}

TEST_F(SettingsFlow, ThePrivacyButtonShowsOnlyWhereConsentRulesApply) {
    for (bool applies : {false, true}) {
        QuorbitConfig config;
        config.consentRulesApply = applies;
        // The configuration is in place before start opens the level, and each pass opens the
        // level anew with its own value.
        Quorbit::configure(config);
        start();
        openSettings();
        EXPECT_EQ(settings().PrivacyButton->activeInHierarchy(), applies);
    }
}

TEST(ConsentRules, TheSettingsFileSaysYesOrTheAnswerIsNo) {
    test::TempFolder folder;
    EXPECT_FALSE(resolveConsentRules(folder.file("missing.txt")));
    // Covers a key after another line, a Windows line end, an empty value and a key with a capital
    // letter, which does not count.
    for (auto [text, applies] : {std::pair{"consent=yes\n", true}, {"cohort=X\nconsent=yes\r\n", true},
                                 {"consent=no\n", false}, {"consent=\n", false}, {"Consent=yes\n", false}}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next line reads it. Each pass overwrites the file.
        std::ofstream(folder.file("settings.txt")) << text;
        EXPECT_EQ(resolveConsentRules(folder.file("settings.txt")), applies) << text;
    }
}

TEST_F(SettingsFlow, WithVibrationOffAPlayedLevelPulsesNothing) {
    GameData d = GameData::fresh();
    d.hapticsMuted = true;
    start(d);
    AutoplayBot bot(engine);
    // 1800 frames, with the bot acting before each one. The score check afterwards matters: a ball
    // that never landed would leave the recorder empty too.
    for (int i = 0; i < 60 * 30; ++i) {
        bot.beforeFrame();
        frames(1);
    }
    EXPECT_GT(GameData::data.score, 0) << "the bot jumped and landed";
    EXPECT_TRUE(haptics->calls().empty());
}
