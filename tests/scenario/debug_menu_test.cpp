// The developer menu through the real gameplay scene: the hidden hold area, the level buttons,
// coins, skins, colour overrides and the cohort menu.
#include <gtest/gtest.h>

#include "engine/app/app_info.h"
#include "engine/haptics/recording_haptics.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game/rules/skins.h"
#include "game/services/quorbit.h"
#include "game/ui/debug_menu.h"
#include "game/ui/menu_view.h"
#include "game/ui/settings_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// Combines the test fixture with a game in its own folder, so the tests call frames, openAt and
// save directly. The recording haptics replace the engine's service in the constructor, before a
// scene is opened.
struct DebugMenu : ::testing::Test, test::GameInFolder {
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    DebugMenu() { engine.setService<Haptics>(haptics); }
    // The build kind is set before the level opens, so the scene starts with it. Two frames then
    // let the scene settle before a test looks for its objects.
    void start(int level = 1, bool development = false) {
        engine.service<AppInfo>()->setDevelopmentBuild(development);
        openAt(level);
        frames(2);
    }
    // Null while the window is closed, so the tests use it as the open or closed check as well.
    DebugMenuScript* menu() { return engine.scene().findObjectOfType<DebugMenuScript>(); }
    Vec2 centreOf(const char* path) {
        return engine.scene().find(path)->getComponent<RectTransform>()->windowRect().center();
    }
    // Holds the pointer on the trigger for `seconds`, then lets go; whether the menu opened.
    bool hold(float seconds) {
        Vec2 at = centreOf("Canvas/TriggerDebugMenu");
        engine.input().queuePointer({PointerEvent::Type::Down, at});
        // The parameter hides the method of the same name, so the call has to go through this.
        this->seconds(seconds);
        // Read while the pointer is still down, so the result tells whether the hold itself opened
        // the window.
        bool opened = menu() != nullptr;
        engine.input().queuePointer({PointerEvent::Type::Up, at});
        // The queued release needs a frame to be handled; without it the next hold would start
        // with the pointer still down.
        frames(1);
        return opened;
    }
};

} // namespace

TEST_F(DebugMenu, TheHiddenAreaOpensOnlyAfterAFullHold) {
    start();
    EXPECT_FALSE(hold(6.8f)) << "shorter than 7 s opens nothing";
    EXPECT_FALSE(menu()) << "letting go cancels";
    EXPECT_TRUE(haptics->calls().empty());
    EXPECT_TRUE(hold(7.1f));
    EXPECT_EQ(haptics->calls(), std::vector<HapticCall>{HapticCall::Vibration});
    // Repeats the full hold with the window already open.
    hold(7.1f);
    EXPECT_EQ(engine.scene().findObjectsOfType<DebugMenuScript>().size(), 1u) << "one window at a time";
}

TEST_F(DebugMenu, InDevelopmentBuildsASecondIsEnough) {
    start(1, true);
    EXPECT_FALSE(hold(0.8f));
    EXPECT_TRUE(hold(1.1f));
}

TEST_F(DebugMenu, SlidingOffTheAreaCancelsTheHold) {
    start(1, true);
    Vec2 at = centreOf("Canvas/TriggerDebugMenu");
    engine.input().queuePointer({PointerEvent::Type::Down, at});
    seconds(0.5f);
    // Leaves the area after half the required second. The further second brings the time since the
    // press to 1.5 s, so a hold that went on counting would have opened the window.
    engine.input().queuePointer({PointerEvent::Type::Move, {at.x - 400, at.y}});
    seconds(1);
    EXPECT_FALSE(menu());
}

TEST_F(DebugMenu, TheSettingsDeveloperButtonOpensItInDevelopmentBuilds) {
    start(1, true);
    MenuView::instance->SettingsTapped();
    frames(1);
    ASSERT_TRUE(SettingsView::instance->CMButton->activeInHierarchy());
    SettingsView::instance->CMButtonTapped();
    frames(1);
    EXPECT_TRUE(menu());
    EXPECT_FALSE(SettingsView::isOpen());
    EXPECT_TRUE(MenuView::instance->active) << "the menu is back behind the window";
}

TEST_F(DebugMenu, LevelButtonFiveLoadsTheBonusSceneAndSaves) {
    start(1, true);
    engine.scene().findObjectOfType<TriggerDebugMenu>()->ShowDebugMenu();
    frames(1);
    // The buttons count from one and the saved level from zero, so button 5 stores level 4, a
    // bonus level, and button 12 stores 11.
    menu()->selectLevel(5);
    EXPECT_EQ(GameData::data.level, 4);
    EXPECT_EQ(save().load().level, 4) << "saved at once";
    // The save is already made when the call returns, but the scene changes only with the next
    // frame.
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "Bonus_New");
    // Goes back to a normal level first, so that the change to "main" is checked from a fresh
    // start.
    openAt(0);
    frames(2);
    engine.scene().findObjectOfType<TriggerDebugMenu>()->ShowDebugMenu();
    frames(1);
    menu()->selectLevel(12);
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "main");
    EXPECT_EQ(GameData::data.level, 11);
}

TEST_F(DebugMenu, PureRedInTheBallFieldTurnsTheBallRedAtTheNextSetUp) {
    start(1, true);
    engine.scene().findObjectOfType<TriggerDebugMenu>()->ShowDebugMenu();
    frames(2);
    DebugMenuScript& m = *menu();
    // Copied by value after the window has opened, so that the rejected texts can be compared with
    // it.
    Theme before = *GameData::data.overrideTheme;
    EXPECT_EQ(m.colorStrings.size(), 6u);
    EXPECT_EQ(m.colorStrings[size_t(ThemeField::Ball)].size(), 6u) << "filled from the override theme";
    GameData::data.overrideColors = true;
    // Not hex digits, too short, empty, and six characters with a space among them. The field
    // takes its text without a leading "#".
    for (const char* bad : {"GG0000", "12", "", "FF00 0"}) m.setColorField(ThemeField::Ball, bad);
    EXPECT_EQ(*GameData::data.overrideTheme, before) << "unparsable texts change nothing";
    m.setColorField(ThemeField::Ball, "FF0000");
    EXPECT_EQ(GameData::data.overrideTheme->ballColor, Color(1, 0, 0, 1));
    // A colour override reaches the ball when it is set up, so the edited theme is not expected on
    // it before this call.
    GameBehaviour::gb->SetupBall(false);
    EXPECT_EQ(GameBehaviour::gb->theme.ballColor, Color(1, 0, 0, 1)) << "the plain ball wears the theme";
}

TEST_F(DebugMenu, CoinsSkinsAndTheCohortMenu) {
    start(1, true);
    engine.scene().findObjectOfType<TriggerDebugMenu>()->ShowDebugMenu();
    frames(1);
    DebugMenuScript& m = *menu();
    // A copy, since addCoins changes the stored amount.
    mpz_class coins = GameData::data.coins;
    m.addCoins();
    EXPECT_EQ(GameData::data.coins, coins + 1000);
    m.pickSkin("Cat");
    EXPECT_EQ(GameData::data.skinID, int(Skin::Cat));
    EXPECT_NE(prefs->getString("skins").find(std::to_string(int(Skin::Cat))), std::string::npos)
        << "unlocked through the shop: " << prefs->getString("skins");
    m.pickSkin("Dragon");
    EXPECT_TRUE(log.contains("Skin with name \"Dragon\" not found"));
    EXPECT_EQ(GameData::data.skinID, int(Skin::Cat)) << "an unknown name changes nothing";
    // Goes back to skin 0 as the only one unlocked, and takes the ball out of the skin it was
    // wearing.
    m.resetSkins();
    EXPECT_EQ(prefs->getString("skins"), "0");
    EXPECT_EQ(GameData::data.skinID, 0);
    m.selectCohort();
    EXPECT_TRUE(Quorbit::IsCohortDebugMenuShown());
    // Opening the cohort menu is not a change by itself; the answer turns true only after a pick.
    EXPECT_FALSE(m.cohortChanged()) << "nothing picked yet";
    Quorbit::PickCohortFromDebugMenu(std::string("RotateTreeLog"));
    EXPECT_TRUE(m.cohortChanged());
    // The window notices the change during a frame, so it is still there until this one has run.
    frames(1);
    EXPECT_FALSE(menu()) << "a cohort change closes the window and reloads";
    EXPECT_EQ(Quorbit::GetPlayerCohort(), "RotateTreeLog");
}

TEST(HtmlColor, ShortAndLongHexFormsOnly) {
    // Three or four digits are doubled, so "#F008" reads as FF0000 with alpha 88, which is 136 of
    // 255. Without alpha digits the colour is opaque. Five and seven digits fit no form and are
    // refused.
    EXPECT_EQ(parseHtmlColor("#FF0000"), Color(1, 0, 0, 1));
    EXPECT_EQ(parseHtmlColor("#0f0"), Color(0, 1, 0, 1));
    EXPECT_EQ(parseHtmlColor("#00000080"), Color(0, 0, 0, 128.0f / 255));
    EXPECT_EQ(parseHtmlColor("#F008"), Color(1, 0, 0, 0x88 / 255.0f));
    for (const char* bad : {"FF0000", "#", "#FF000", "#GG0000", "#FF 000", "#FF00001"})
        EXPECT_FALSE(parseHtmlColor(bad)) << bad;
}
