// The screen base's fades and the small screen components: the safe-area corner of the coin
// counter, the boss banner and fixed labels.
#include <gtest/gtest.h>

#include <memory>

#include "../../engine/ui/ui_fixture.h"
#include "engine/app/app_info.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "game/ui/boss_text_behaviour.h"
#include "game/ui/localization.h"
#include "game/ui/safe_coin_txt.h"
#include "game/ui/view_script.h"
#include "log_capture.h"

using namespace bb;

namespace {

struct ScreenParts : test::UiFixture {
    // Builds a screen from an outer object with a script and a canvas group, plus a container
    // child. Each call makes a new one on the same canvas, so a test can have two screens at once.
    ViewScript& view() {
        GameObject& root = createUiObject(scene(), "view", &canvas->transform());
        root.setActive(false); // wired first, as the screens' builders do
        GameObject& container = createUiObject(scene(), "container", &root.transform());
        ViewScript& v = root.addComponent<ViewScript>();
        v.container = &container;
        v.fade = &root.addComponent<CanvasGroup>();
        // Activation comes last: the script hides its container as it starts, and by now both the
        // container and the fade group are set.
        root.setActive(true);
        return v;
    }
};

// Ignores the window size it is given and returns the stored rectangle, so a test can change the
// safe area between frames.
struct MovableSafeArea : SafeAreaProvider {
    Rect area{0, 0, 1080, 1920};
    Rect safeArea(int, int) const override { return area; }
};

} // namespace

// Arguments are start, end, elapsed and duration. With p = elapsed / duration the first half
// follows 2p² and the second 1 - 2(1 - p)²: 0.5 of 2 gives p = 0.25 and 0.125, 1.5 of 2 gives
// 0.875. Running from 1 to 0 mirrors that to 0.125.
TEST(FadeEase, IsQuadraticInOut) {
    EXPECT_FLOAT_EQ(fadeEase(0, 1, 0, 2), 0);
    EXPECT_FLOAT_EQ(fadeEase(0, 1, 0.5f, 2), 0.125f);
    EXPECT_FLOAT_EQ(fadeEase(0, 1, 1, 2), 0.5f);
    EXPECT_FLOAT_EQ(fadeEase(0, 1, 1.5f, 2), 0.875f);
    EXPECT_FLOAT_EQ(fadeEase(1, 0, 1.5f, 2), 0.125f);
}

TEST_F(ScreenParts, ScreensStartHiddenAndShowMakesThemTheActiveView) {
    ViewScript& v = view();
    EXPECT_FALSE(v.container->activeSelf());
    EXPECT_FALSE(v.active);
    v.Show();
    EXPECT_TRUE(v.container->activeSelf());
    EXPECT_TRUE(v.active);
    EXPECT_EQ(ViewScript::activeView.get(), &v);
    ViewScript& other = view();
    other.Show();
    // The older screen is hidden after the newer one is shown. A Hide that cleared the active view
    // without looking would lose the new screen here.
    v.Hide();
    EXPECT_EQ(ViewScript::activeView.get(), &other) << "hiding does not change the active view";
    EXPECT_FALSE(v.active);
}

TEST_F(ScreenParts, AFadeInOfNoTimeIsDoneAtOnce) {
    ViewScript& v = view();
    // No frame runs after this call, so FadeIn itself has to set the final alpha and the active
    // flag.
    v.FadeIn(0);
    EXPECT_FLOAT_EQ(v.alpha(), 1);
    EXPECT_TRUE(v.active);
}

TEST_F(ScreenParts, AFadeInTakesTapsOnlyAtItsEndAndRunsWhileThePauseHolds) {
    ViewScript& v = view();
    // With the time scale at zero game time stands still, so the fade has to count unscaled time
    // to get anywhere.
    engine.time().timeScale = 0;
    v.FadeIn(0.5f);
    EXPECT_FLOAT_EQ(v.alpha(), 0);
    // These 15 frames are about half of the fade, hence the wide band around 0.5; the 16 further
    // down carry it past the end.
    for (int i = 0; i < 15; ++i)
        frame();
    EXPECT_GT(v.alpha(), 0.3f);
    EXPECT_LT(v.alpha(), 0.7f);
    EXPECT_FALSE(v.active);
    for (int i = 0; i < 16; ++i)
        frame();
    EXPECT_FLOAT_EQ(v.alpha(), 1);
    EXPECT_TRUE(v.active);
}

TEST_F(ScreenParts, AFadeOutWaitsInGameTimeThenLeavesTheScreenInvisibleButUp) {
    ViewScript& v = view();
    // The argument is the wait before the fade, not its length: alpha is still full after 59
    // frames and gone within the next 40.
    v.FadeOut(1);
    for (int i = 0; i < 59; ++i)
        frame();
    EXPECT_FLOAT_EQ(v.alpha(), 1) << "still waiting";
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_FLOAT_EQ(v.alpha(), 0);
    EXPECT_TRUE(v.container->activeSelf());
}

TEST_F(ScreenParts, TheCoinCornerFollowsTheSafeAreaAndLogsEachChangeOnce) {
    auto provider = std::make_shared<MovableSafeArea>();
    provider->area = {0, 60, 1080, 1780};
    engine.setService<SafeAreaProvider>(provider);
    test::LogCapture log;
    GameObject& go = createUiObject(scene(), "coinPanel", &canvas->transform());
    SafeCoinTxt& corner = go.addComponent<SafeCoinTxt>();
    // The area stays the same over these frames, so only the first use of it may log.
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "New safe area applied to coinPanel: x=0, y=60, w=1080, h=1780 on full extents w=1080, h=1920");
    // The anchors are the safe area's top right corner as a fraction of the window: x is (0 +
    // 1080) / 1080, y is (60 + 1780) / 1920. After the change below, x becomes (40 + 1000) / 1080.
    EXPECT_FLOAT_EQ(corner.Panel->anchorMin.x, 1);
    EXPECT_FLOAT_EQ(corner.Panel->anchorMax.y, 1840.0f / 1920);
    provider->area = {40, 0, 1000, 1800};
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FLOAT_EQ(corner.Panel->anchorMin.x, 1040.0f / 1080);
}

TEST_F(ScreenParts, TheBannerSaysLastPokeTrickyOrBossAndATrickyOneRunsThroughTheRainbow) {
    struct Case {
        bool lastPoke, tricky;
        const char* word;
    };
    // The first case sets both flags and shows that the last poke wins over tricky.
    for (Case c : {Case{true, true, "Last Poke"}, Case{false, true, "Tricky Level!"},
                   Case{false, false, "Boss Level!"}}) {
        GameObject& go = createUiObject(scene(), "bossTxt", &canvas->transform());
        Text& t = go.addComponent<Text>();
        BossTextBehaviour& b = go.addComponent<BossTextBehaviour>();
        // The flags are set after the component is added, so the word has to be chosen in the
        // frame that follows.
        b.isLastPoke = c.lastPoke;
        b.isTricky = c.tricky;
        frame();
        EXPECT_EQ(t.text, c.word);
    }
    EXPECT_EQ(trickyColor(0), Color(1, 0, 0, 1));
    Color third = trickyColor(2.0 / 3.0); // hue 1/3: green
    EXPECT_FLOAT_EQ(third.g, 1);
    EXPECT_FLOAT_EQ(third.r, 0);
    EXPECT_EQ(trickyColor(2.0), trickyColor(0)) << "one turn of the hue every 2 s";
}

TEST_F(ScreenParts, FixedLabelsTakeThePlayersLanguage) {
    auto app = std::make_shared<AppInfo>("beakball");
    app->setLanguageOverride("zh_CN");
    engine.setService(app);
    GameObject& go = createUiObject(scene(), "label", &canvas->transform());
    Text& t = go.addComponent<Text>();
    // The key arrives after the component is added too, so the text is looked up no earlier than
    // the next frame.
    go.addComponent<Localization>().key = "retry";
    frame();
    EXPECT_EQ(t.text, "点击重新开始");
}
