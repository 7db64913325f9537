// The screens through the real gameplay scene: the HUD for a level, the tutorial's pauses,
// the failed and completed screens, the controller's rewarded offers and the skip button.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/economy/coin_text_appear.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/records/game_data.h"
#include "game/services/quorbit.h"
#include "game/ui/continue_button.h"
#include "game/ui/game_view.h"
#include "game/ui/high_score_text.h"
#include "game/ui/level_completed_view.h"
#include "game/ui/level_failed_view.h"
#include "game/ui/menu_view.h"
#include "game/ui/skip_button.h"
#include "game/ui/tutorial_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// Drives whole scenes: a test opens a level with start, sets the attempt's numbers in
// GameData::data, reports events to the stage or taps, and lets time run before it looks at the
// views.
struct ScreensFlow : ::testing::Test, test::GameInFolder {
    /// Opens "main" at `level` with the record `d` and the tutorial finished unless asked.
    void start(int level, GameData d = GameData::fresh(), int tutorialState = 4) {
        // Stored before the scene opens, because the tutorial settles its state during the load.
        prefs->setInt("tutorialState", tutorialState);
        openAt(level, d);
        frames(2);
    }
    /// A press and release at a window point (pixels, origin bottom-left).
    void tap(Vec2 at = {540, 700}) {
        // Press and release are queued one frame apart, so each gets a frame of its own.
        engine.input().queuePointer({PointerEvent::Type::Down, at});
        frames(1);
        engine.input().queuePointer({PointerEvent::Type::Up, at});
        frames(1);
    }
    // The result is in the window pixels that tap takes, so a button can be pressed where the
    // layout put it.
    Vec2 centreOf(GameObject& go) { return go.getComponent<RectTransform>()->windowRect().center(); }
    BallStage& stage() { return *engine.scene().findSystem<BallStage>(); }
    /// The ball drops out of the picture after the last poke, as its flight reports it.
    void dropOut() {
        // With no ball, or no sphere left on it, there is nothing to hide and only the completion
        // is reported.
        if (GameObject* body = BallScript::ball ? BallScript::ball->sphere.get() : nullptr) body->setActive(false);
        stage().complete();
    }
    // Looked up anew on each call, because a reload replaces the scene's objects and a reference
    // kept from before it would dangle.
    GameBehaviour& gb() { return *GameBehaviour::gb; }
    LevelFailedView& failed() { return *LevelFailedView::instance; }
};

} // namespace

TEST_F(ScreensFlow, HudBadgesShowTheLevelCountedFromOneAndTheHomeIconAfterEveryTenth) {
    struct Case {
        int level;
        const char *current, *next;
        bool home;
    };
    // Levels are stored from zero, so level 8 shows 9 and 10. Level 9 shows 10 and, as a multiple
    // of ten, the home icon with no next number. Level 7 is the one case with level % 10 == 7,
    // which expects black score text.
    for (Case c : {Case{0, "1", "2", false}, Case{8, "9", "10", false}, Case{9, "10", "", true},
                   Case{19, "20", "", true}, Case{7, "8", "9", false}}) {
        GameData d = GameData::fresh();
        d.score = 120;
        d.bestScore = 340;
        start(c.level, d);
        GameView& hud = *GameView::instance;
        EXPECT_EQ(hud.prevLevelTxt->text, c.current) << "level " << c.level;
        EXPECT_EQ(hud.nextLevelTxt->text, c.next) << "level " << c.level;
        EXPECT_EQ(hud.homeIcon->activeSelf(), c.home) << "level " << c.level;
        EXPECT_EQ(hud.scoreTxt->text, "120");
        EXPECT_EQ(hud.bestScoreTxt->text, "best : 340");
        // The red channel stands in for the whole colour: 0 for black, 1 otherwise.
        EXPECT_EQ(hud.scoreTxt->color.r, c.level % 10 == 7 ? 0.0f : 1.0f) << "black only on palette 7";
    }
}

TEST_F(ScreensFlow, TheBossBannerIsUpExactlyOnTheBuildersBossLevels) {
    // Counts the levels that did show the banner, so the loop cannot pass by taking the early
    // continue every time.
    int shown = 0;
    for (int level : {8, 9, 19, 29, 39, 49, 59}) {
        start(level);
        GameView& hud = *GameView::instance;
        ASSERT_TRUE(Building::instance);
        // The expectation comes from the builder itself, so the test holds no list of its own of
        // which levels are boss levels.
        EXPECT_EQ(hud.bossTxt->activeSelf(), Building::instance->bossLevel) << "level " << level;
        if (!hud.bossTxt->activeSelf()) continue;
        ++shown;
        frames(30);
        const char* word = Building::instance->trickyLevel ? "Tricky Level!" : "Boss Level!";
        EXPECT_EQ(hud.bossTxt->getComponentInChildren<Text>()->text, word) << "level " << level;
    }
    EXPECT_GT(shown, 0);
}

TEST_F(ScreensFlow, TheFailedScreenTakesTheBossBannersPlace) {
    start(19);
    ASSERT_TRUE(GameView::instance->bossTxt->activeSelf()) << "a boss level";
    stage().fail();
    frames(2);
    EXPECT_FALSE(GameView::instance->bossTxt->activeSelf());
}

TEST_F(ScreensFlow, CoinCounterShowsTheAbbreviatedTotalAndSaysWhereFlyingCoinsLand) {
    GameData d = GameData::fresh();
    d.coins = mpz_class("1234567");
    start(2, d);
    frames(2);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(GameView::instance->coinTxt->text.rfind("<sprite=0>", 0), 0u);
    EXPECT_NE(GameView::instance->coinTxt->text, "<sprite=0>1234567") << "abbreviated";
    GameData::data.coins = 20;
    GameData::data.levelCoins = 5;
    CoinTextAppear::pop(); // a coin reached the counter
    frames(2);
    // The counter shows the banked coins and the attempt's together: 20 + 5 = 25.
    EXPECT_EQ(GameView::instance->coinTxt->text, "<sprite=0>25");
    std::optional<Vec2> target = coinCounterWindowPoint();
    ASSERT_TRUE(target);
    // The window is 1080 by 1920 with its origin at the bottom left, so the point must lie right
    // of 648 and above 1728.
    EXPECT_GT(target->x, 1080 * 0.6f) << "top right";
    EXPECT_GT(target->y, 1920 * 0.9f);
}

// Walks the tutorial from the swipe hint to its end. Each hint stops game time by setting the time
// scale to 0, and a tap sets it back to 1; the stored state is 2 after the swipe and 4 after the
// tap.
TEST_F(ScreensFlow, SwipeHintPausesUntilATouchAndAnUnfinishedTutorialStartsOver) {
    start(0, GameData::fresh(), /*tutorialState=*/2);
    TutorialView& t = *TutorialView::instance;
    EXPECT_EQ(t.state(), TutorialState::swipe)
        << "2 at launch went back to 0, so the level load showed the hint";
    EXPECT_EQ(engine.time().timeScale, 0);
    double before = engine.time().time;
    frames(40);
    // An exact comparison holds because a time scale of 0 adds nothing to the clock.
    EXPECT_EQ(engine.time().time, before) << "paused";
    EXPECT_GT(t.alpha(), 0.99f) << "the fade runs in unscaled time";
    tap();
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(t.state(), TutorialState::swiped);
    // This is the in-between state that the test began with: a launch that finds it shows the
    // swipe hint again.
    EXPECT_EQ(prefs->getInt("tutorialState"), 2);

    // Called directly here; the first-play test at the end of the file gets the tap hint by making
    // a real jump.
    t.ShowTap();
    EXPECT_EQ(engine.time().timeScale, 0);
    tap();
    EXPECT_EQ(prefs->getInt("tutorialState"), 4);
    EXPECT_FALSE(t.gameObject().activeSelf()) << "done for the rest of the scene";
    EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(ScreensFlow, AFinishedTutorialNeverShowsTheSwipeHint) {
    // Level 0 again, as in the test above, so it is the stored 4 alone that keeps the hint away.
    start(0, GameData::fresh(), 4);
    EXPECT_EQ(TutorialView::instance->state(), TutorialState::done);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(prefs->getInt("tutorialState"), 4);
}

// The first death adds the attempt's 5 coins to the banked 10. The second one, a second later,
// must neither pay them again, which would give 20, nor start the countdown anew.
TEST_F(ScreensFlow, ADeathShowsTheFailedScreenOnceAndBanksTheAttemptsCoinsOnce) {
    GameData d = GameData::fresh();
    d.coins = 10;
    d.bestScore = 500;
    start(1, d);
    GameData::data.levelCoins = 5;
    // Below the best of 500, so no banner holds back the continue button.
    GameData::data.score = 200;
    stage().fail();
    seconds(1);
    stage().fail(); // a fall after a fatal hit
    EXPECT_EQ(GameData::data.coins, 15);
    EXPECT_TRUE(failed().continueButton->activeSelf());
    EXPECT_FALSE(failed().shouldShowHighScore);
    // The countdown was not restarted by the second death: the level restarts 2.5 s after the
    // button appeared.
    Ref<GameBehaviour> before = GameBehaviour::gb;
    // Counted from the first death this reaches 2.4 s, just short of the restart, and the 0.2 s
    // that follow pass it at 2.6. A countdown begun again by the second death would run to about
    // 3.5.
    seconds(1.4f);
    // The Ref reads false once the object it points to is gone with its scene, which is how these
    // tests notice a reload.
    EXPECT_TRUE(before) << "still counting";
    seconds(0.2f);
    frames(3);
    EXPECT_FALSE(before) << "restarted by itself";
    EXPECT_EQ(save().read().data.coins, 15) << "the kept coins were saved with the retry";
    // A plain retry clears the score, whereas a second chance keeps it.
    EXPECT_EQ(GameData::data.score, 0);
}

// The best score has to be beaten, not met: 300 against 300 goes straight to the button and the
// restart hint.
TEST_F(ScreensFlow, AScoreEqualToTheBestShowsNoBanner) {
    GameData d = GameData::fresh();
    d.bestScore = 300;
    start(1, d);
    GameData::data.score = 300;
    stage().fail();
    seconds(0.5f);
    EXPECT_FALSE(failed().shouldShowHighScore);
    EXPECT_FALSE(failed().highScore->activeSelf());
    EXPECT_TRUE(failed().continueButton->activeSelf());
    EXPECT_TRUE(failed().tapToRestart->activeSelf());
}

TEST_F(ScreensFlow, ANewBestScoreCelebratesThenATapShrinksTheBannerAndTheNextRetries) {
    GameData d = GameData::fresh();
    d.bestScore = 100;
    start(1, d);
    GameData::data.score = 250;
    stage().fail();
    // The record is raised at the death itself, before any of the celebration plays.
    EXPECT_EQ(GameData::data.bestScore, 250);
    seconds(0.5f);
    tap();
    EXPECT_TRUE(GameBehaviour::gb) << "taps during the fireworks are ignored";
    // About 1.7 s after the death, past the 1.5 s of fireworks, the banner has begun to grow.
    seconds(1.2f);
    ASSERT_TRUE(failed().showingHighScore);
    HighScoreText& banner = *failed().highScore->getComponent<HighScoreText>();
    EXPECT_EQ(banner.text->text, "NEW HIGH SCORE: \n250");
    EXPECT_FALSE(failed().continueButton->activeSelf()) << "the button waits for the banner";
    // This brings the time to about 2.9 s. Growing ends at 2.0 and the bounce would last until
    // 5.5, so the tap cuts it short.
    seconds(1.2f); // into the bounce
    tap();
    EXPECT_FALSE(failed().showingHighScore);
    // The showing flag drops with the tap, but the button comes only when the banner has shrunk,
    // which takes 0.6 s.
    seconds(0.8f);
    EXPECT_TRUE(banner.hasFinished);
    EXPECT_TRUE(failed().continueButton->activeSelf());
    Ref<GameBehaviour> before = GameBehaviour::gb;
    tap({540, 300});
    frames(2);
    EXPECT_FALSE(before) << "the second tap retries";
}

// The same sequence without a touch: the phases add up to 6.1 s, after which the button is up by
// itself.
TEST_F(ScreensFlow, UntouchedBannerRunsItsCourseThenTheCountdownRestartsTheLevel) {
    start(1);
    GameData::data.score = 50;
    stage().fail();
    seconds(1.5f + 0.5f + 3.5f + 0.6f); // fireworks, grow, bounce, shrink
    ASSERT_TRUE(failed().continueButton->activeSelf());
    Ref<GameBehaviour> before = GameBehaviour::gb;
    // The countdown starts with the button and not with the death, so nearly all of its 2.5 s
    // still lie ahead here.
    seconds(2.7f);
    EXPECT_FALSE(before);
}

TEST_F(ScreensFlow, TheContinueButtonBuysASecondChanceAtTheLastLanding) {
    GameData d = GameData::fresh();
    // The last landing is written into the record by hand in place of a climb; the second chance
    // puts the ball back there.
    d.lastPos = {0, 40, 1};
    d.lastCameraPos = {4, 43.5f, -15.7f};
    // Far above the 80 scored below, so no banner comes first and the button can be tapped after
    // half a second.
    d.bestScore = 1000;
    start(2, d);
    GameData::data.score = 80;
    stage().fail();
    seconds(0.5f);
    Ref<GameBehaviour> before = GameBehaviour::gb;
    tap(centreOf(*failed().continueButton));
    frames(3);
    EXPECT_FALSE(before);
    ASSERT_TRUE(GameBehaviour::gb);
    BallScript& ball = *gb().level().theBall;
    EXPECT_NEAR(ball.transform().position().y, 40, 0.01f);
    // Lowered to 10 below the ball (not the saved 43.5); the follow then eases it back up.
    EXPECT_GE(Camera::main()->transform().position().y, 30 - 0.01f);
    // The follow has had only a few frames to lift the camera from 30, so it must still be far
    // from the saved 43.5.
    EXPECT_LT(Camera::main()->transform().position().y, 34);
    EXPECT_EQ(GameData::data.score, 80) << "the score is kept";
    EXPECT_FALSE(GameData::data.secondChance) << "used up";
}

TEST_F(ScreensFlow, AfterASecondChanceTheClimbBarShowsTheHeightAlreadyClimbed) {
    GameData d = GameData::fresh();
    d.lastPos = {0, 40, 1};
    d.lastCameraPos = {4, 43.5f, -15.7f};
    start(2, d);
    float goalY = gb().level().goal->transform().position().y;
    // With a goal at 40 or lower the expected fill would be 1 or more, and a full bar would prove
    // nothing.
    ASSERT_GT(goalY, 45) << "a level taller than the second chance's height";
    stage().fail();
    seconds(0.5f);
    tap(centreOf(*failed().continueButton));
    frames(3);
    // The bar measures from a height of 0.5. With a goal at 60, for example, the fill would be
    // 39.5 / 59.5, about 0.66.
    EXPECT_NEAR(GameView::instance->progressFill->fillAmount, (40 - 0.5f) / (goalY - 0.5f), 0.02f);
}

TEST_F(ScreensFlow, AFailedSecondChanceVideoRestartsTheLevelWithTheScoreKept) {
    Quorbit::configure({std::nullopt, VideoMode::Fail, ""});
    start(2);
    GameData::data.score = 80;
    // Saving the state and asking for the video are called directly, with no death or failed
    // screen before them.
    gb().saveState();
    Ref<GameBehaviour> before = GameBehaviour::gb;
    gb().showRV();
    frames(3);
    EXPECT_FALSE(before) << "reloaded";
    EXPECT_EQ(GameData::data.score, 80);
    // Cleared after a failed video too, so no later load finds a second chance still waiting.
    EXPECT_FALSE(GameData::data.secondChance);
    EXPECT_EQ(GameData::data.level, 2);
}

TEST_F(ScreensFlow, SkippingLevelThreeLoadsTheBonusSceneAsLevelFour) {
    start(3);
    // No coins are set for this attempt, so there is no counter to wind back and a few frames are
    // enough; the next test has 40 and must wait.
    gb().SkipLevelButtonTapped();
    frames(4);
    EXPECT_EQ(engine.scenes().activeName(), "Bonus_New");
    EXPECT_EQ(GameData::data.level, 4);
    // The file has to agree with the live record, so that a launch right after the skip goes on
    // from level 4.
    EXPECT_EQ(save().read().data.level, 4);
}

TEST_F(ScreensFlow, ASkipWindsTheCounterBackOverTheAttemptsCoinsBeforeTheNextLevel) {
    GameData d = GameData::fresh();
    d.coins = 100;
    start(2, d);
    GameData::data.levelCoins = 40;
    Ref<GameBehaviour> before = GameBehaviour::gb;
    gb().SkipLevelButtonTapped();
    frames(2);
    EXPECT_TRUE(before) << "the next level waits for the counter";
    seconds(0.3f);
    std::string winding = GameView::instance->coinTxt->text;
    // Caught midway, the text must be neither the start, 100 + 40, nor the end, 100.
    EXPECT_NE(winding, "<sprite=0>140");
    EXPECT_NE(winding, "<sprite=0>100");
    seconds(0.5f);
    EXPECT_FALSE(before);
    EXPECT_EQ(GameData::data.level, 3);
    EXPECT_EQ(GameView::instance->coinTxt->text, "<sprite=0>100");
    // The attempt's 40 coins are given up by skipping, so the saved balance is still 100.
    EXPECT_EQ(save().load().coins, 100);
}

TEST_F(ScreensFlow, AFailedSkipVideoChangesNothing) {
    Quorbit::configure({std::nullopt, VideoMode::Fail, ""});
    start(3);
    Ref<GameBehaviour> before = GameBehaviour::gb;
    // The video is the price of the skip, so when it fails the scene and the level stay as they
    // are.
    gb().SkipLevelButtonTapped();
    frames(3);
    EXPECT_TRUE(before);
    EXPECT_EQ(GameData::data.level, 3);
}

TEST_F(ScreensFlow, TheSkinVideoForgetsTheSkinWhetherOrNotItCompleted) {
    // Lives outside the loop because the static callback captures it by reference. A value of -1
    // means that the callback was not called.
    int unlocked = -1;
    for (VideoMode mode : {VideoMode::Complete, VideoMode::Fail}) {
        unlocked = -1;
        Quorbit::configure({std::nullopt, mode, ""});
        start(1);
        // The scene connects the shop; listen in its place.
        GameBehaviour::unlockSkinForVideo = [&](int skin) { unlocked = skin; };
        gb().ShowUnlockSkinRewardVideo(12);
        // The skin is held only until the video's result arrives a frame later, and both outcomes
        // set it back to 0.
        EXPECT_EQ(gb().targetVideoUnlockSkin, 12);
        frames(1);
        EXPECT_EQ(gb().targetVideoUnlockSkin, 0);
        EXPECT_EQ(unlocked, mode == VideoMode::Complete ? 12 : -1);
    }
    // The callback is static and would outlive this test, still holding a reference to the local
    // variable.
    GameBehaviour::unlockSkinForVideo = nullptr;
}

TEST_F(ScreensFlow, ACompletedLevelBanksItsCoinsOnceAndAdvances) {
    GameData d = GameData::fresh();
    d.coins = 100;
    d.bestScore = 10;
    start(1, d);
    GameData::data.score = 90;
    GameData::data.levelCoins = 40;
    // Passing the goal raises the best score and shows the title at once; the coins and the next
    // level wait until the ball has dropped out.
    stage().passGoal();
    EXPECT_TRUE(LevelCompletedView::instance->levelClearTxt->activeSelf());
    EXPECT_EQ(GameData::data.bestScore, 90);
    EXPECT_EQ(GameView::instance->bestScoreTxt->text, "best : 90");
    dropOut();
    seconds(1.4f);
    EXPECT_EQ(GameData::data.level, 1) << "the ball's drop plays out first";
    // The end of the level thus falls between 1.4 and 1.6 s after the drop.
    seconds(0.2f);
    EXPECT_EQ(save().read().data.level, 2) << "then the level is done";
    // Any further end of the level (the next button, a second call) is ignored.
    LevelCompletedView::instance->OnNextLevelButtonClicked();
    LevelCompletedView::instance->LevelDone();
    // 100 banked and 40 from the level; counting the 40 twice would give 180.
    EXPECT_EQ(GameData::data.coins, 140);
    EXPECT_EQ(save().read().data.coins, 140);
    EXPECT_EQ(save().read().data.level, 2);
    // Time for the next level to load, which must not pay the coins or advance the level once
    // more.
    frames(3);
    EXPECT_EQ(GameData::data.level, 2);
    EXPECT_EQ(GameData::data.coins, 140);
}

TEST_F(ScreensFlow, ACompletedCoinBonusVideoStartsTheBonusRoutineWithItsExtraCoins) {
    // The cohort turns the offer on, and its X3 is the ratio of 3 in the sums below.
    Quorbit::configure({std::string("LevelCompleteBonusCoinsX3"), VideoMode::Complete, ""});
    start(1);
    // The final poke's block and released coins, as the bonus column leaves them.
    GameObject& block = engine.scene().createObject("bonusBlock");
    block.transform().setPosition({0, 60, 6});
    gb().level().lastPokedObj = &block;
    GameObject& coin = engine.scene().createObject("coin");
    // The bare object has no graph, so a one-state graph is built here to declare the parameters
    // of a coin.
    Animator& a = coin.addComponent<Animator>([] {
        auto c = std::make_shared<AnimatorController>("coin");
        c->addFloat("worth");
        c->addTrigger("collect");
        c->addLayer("l").addState("idle");
        return std::shared_ptr<const AnimatorController>(c);
    }());
    // The fraction is dropped and not rounded, so this coin counts as 7.
    a.setFloat("worth", 7.9f);
    gb().level().coins.push_back(&coin);
    GameData::data.levelCoins = 21;
    ASSERT_TRUE(gb().IsShowLevelFinishCoinBonusUI());
    EXPECT_EQ(gb().GetTotalCoinsWorth(), 7);

    stage().passGoal();
    dropOut();
    // Past the 1.5 s or so after which a level without an offer would have moved on.
    seconds(1.6f);
    EXPECT_TRUE(LevelCompletedView::instance->bonusOffer->activeSelf()) << "the offer instead of moving on";
    seconds(2);
    EXPECT_EQ(GameData::data.level, 1) << "the offer waits for the player";
    LevelCompletedView::instance->OnShowRewardVideoButtonClicked();
    frames(2);
    // The first coin is still in the list, joined by 7 x (3 - 1) = 14 new ones. The one sampled
    // below is worth 1, as fourteen coins making up a bonus of 14 should be.
    EXPECT_EQ(gb().level().coins.size(), 1u + 14u) << "worth x (ratio - 1) more coins";
    Ref<GameObject> extra = gb().level().coins.back();
    ASSERT_TRUE(extra);
    EXPECT_FLOAT_EQ(extra->getComponent<Animator>()->getFloat("worth"), 1);
    seconds(4.1f);
    EXPECT_EQ(save().read().data.level, 2);
    EXPECT_GE(save().read().data.coins, 21) << "the level's coins, and what the extra coins brought in";
}

TEST_F(ScreensFlow, TheCoinBonusPaysExactlyWorthTimesRatioMinusOneBeyondThirtyTwoBits) {
    Quorbit::configure({std::string("LevelCompleteBonusCoinsX3"), VideoMode::Complete, ""});
    start(1);
    GameObject& block = engine.scene().createObject("bonusBlock");
    block.transform().setPosition({0, 60, 6});
    gb().level().lastPokedObj = &block;
    auto controller = [] {
        auto c = std::make_shared<AnimatorController>("coin");
        c->addFloat("worth");
        c->addLayer("l").addState("idle");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    for (int i = 0; i < 2; ++i) { // two big coins that have already paid
        GameObject& coin = engine.scene().createObject("coin");
        // 3e9 is too big for a signed 32-bit integer, and two of them for an unsigned one. A float
        // holds 3e9 exactly, so the total can be compared without a tolerance.
        coin.addComponent<Animator>(controller).setFloat("worth", 3e9f);
        gb().level().coins.push_back(&coin);
    }
    EXPECT_EQ(gb().GetTotalCoinsWorth(), mpz_class("6000000000"));
    GameData::data.levelCoins = 21;

    stage().passGoal();
    dropOut();
    seconds(1.6f);
    LevelCompletedView::instance->OnShowRewardVideoButtonClicked();
    seconds(6);
    EXPECT_EQ(save().read().data.coins, mpz_class("12000000021")) << "the level's 21 and 6e9 x (3 - 1), no more, no less";
}

TEST_F(ScreensFlow, ADeclinedCoinBonusVideoMovesOnWithTheLevelsCoins) {
    Quorbit::configure({std::string("LevelCompleteBonusCoinsX2"), VideoMode::Fail, ""});
    start(1);
    GameData::data.levelCoins = 9;
    // Asked for directly, without passing the goal; the failed video must still end the level and
    // bank its 9 coins.
    gb().ShowCoinBonusRewardVideo();
    frames(1);
    seconds(2.1f);
    EXPECT_EQ(GameData::data.coins, 9);
    EXPECT_EQ(save().read().data.level, 2);
}

TEST_F(ScreensFlow, TheSkipButtonWaitsForBothDelaysAndForAVideo) {
    start(0);
    SkipButton& skip = *SkipButton::instance;
    SaveDateTime t0 = SaveDateTime::now();
    // Seconds added to the button's clock. The lambda below reads it by reference, so changing it
    // moves that clock at once and the long wait need not be played out.
    double offset = 0;
    skip.now = [&] {
        SaveDateTime t = t0;
        // Multiplied before the cast to whole ticks, so the fraction in 44.9 s is kept.
        t.ticks += int64_t(offset * SaveDateTime::kTicksPerSecond);
        return t;
    };
    GameData::data.levelCompletedTime = t0; // as the first frame of level 0 set it
    skip.LevelStarted();                    // the first jump, with the title still up
    ASSERT_TRUE(skip.levelStarted);
    // All three are short of 45 s, the last by a tenth of a second. The frames after each change
    // give the button time to look at its clock.
    for (double at : {4.0, 30.0, 44.9}) {
        offset = at;
        frames(31);
        EXPECT_FALSE(skip.isShowing) << at << " s";
    }
    offset = 45.5;
    frames(31);
    EXPECT_TRUE(skip.isShowing);
    EXPECT_FALSE(skip.isMinimized);
    seconds(0.5f);
    Transform& face = *skip.button->transform().find("caption");
    EXPECT_GT(skip.button->gameObject().getComponent<RectTransform>()->sizeDelta.x, 250) << "wide open";
    EXPECT_GT(face.gameObject().getComponent<Text>()->color.a, 0.9f) << "with its caption";
    // With the half second above this makes at least 4.1 s since the button opened, just past its
    // 4 s.
    seconds(3.6f);
    EXPECT_TRUE(skip.isMinimized) << "folds after 4 s";
    seconds(0.4f);
    EXPECT_LT(skip.button->gameObject().getComponent<RectTransform>()->sizeDelta.x, 130) << "to its icon";
    EXPECT_LT(face.gameObject().getComponent<Text>()->color.a, 0.01f);
    stage().fail();
    EXPECT_FALSE(skip.isShowing) << "hidden at death";
}

TEST_F(ScreensFlow, WithoutAVideoTheSkipButtonIsNeverOffered) {
    Quorbit::configure({std::nullopt, VideoMode::Unavailable, ""});
    start(1);
    SkipButton& skip = *SkipButton::instance;
    SaveDateTime t0 = SaveDateTime::now();
    skip.now = [&] {
        SaveDateTime t = t0;
        // A clock 100 s on is well past the 45 s of the test above, so only the missing video can
        // keep the button away.
        t.ticks += 100 * SaveDateTime::kTicksPerSecond;
        return t;
    };
    GameData::data.levelCompletedTime = t0;
    // Set by hand instead of through LevelStarted, so that both delays count from the same moment.
    skip.levelStartedTime = t0;
    skip.levelStarted = true;
    // About twice the frames that the button was given above, so a late appearance would be caught
    // as well.
    frames(61);
    EXPECT_FALSE(skip.isShowing);
}

TEST_F(ScreensFlow, TheTitleOffersCrossPromotionOnOddAttemptsAndTheLogoOnlyOnEveryTenthLevel) {
    // The logo is expected on levels 0, 10 and 20, and the promotion is hidden on attempts 0, 2
    // and 4. Level 20 on attempt 1 and level 3 on attempt 0 show that neither rule follows from
    // the other.
    struct Case {
        int level, attempt;
        bool logo, promoHidden;
    };
    // The menu shows itself before the first frame counts the attempt. The stand-in services
    // never show a promotion, so on odd attempts the logo is left as the level rule puts it.
    for (Case c : {Case{0, 0, true, true}, Case{10, 2, true, true}, Case{3, 0, false, true},
                   Case{11, 4, false, true}, Case{20, 1, true, false}, Case{5, 3, false, false}}) {
        GameData d = GameData::fresh();
        d.attempt = c.attempt;
        start(c.level, d);
        MenuView& menu = *MenuView::instance;
        EXPECT_EQ(menu.logo->activeSelf(), c.logo) << "level " << c.level << " attempt " << c.attempt;
        EXPECT_EQ(menu.xPromoHidden, c.promoHidden) << "attempt " << c.attempt;
        EXPECT_TRUE(menu.active);
    }
}

TEST_F(ScreensFlow, TheFirstJumpTakesTheTitleDown) {
    start(1);
    stage().levelStarted();
    EXPECT_FALSE(MenuView::instance->active);
    EXPECT_TRUE(MenuView::instance->xPromoHidden);
    EXPECT_TRUE(SkipButton::instance->levelStarted) << "counted while the title was still up";
    // Cleared by hand so that a later jump counting the start again would show.
    SkipButton::instance->levelStarted = false;
    stage().levelStarted(); // a later jump
    EXPECT_FALSE(SkipButton::instance->levelStarted);
}

TEST_F(ScreensFlow, NextLevelFromTheTowerPromptFadesToBlackThenAdvances) {
    start(9);
    CanvasGroup& prompt = *gb().enterHomeTowerPrompt;
    prompt.alpha = 1; // as the path travel shows it
    // The prompt is opened by hand, taking input, so that the checks below can see it close.
    prompt.interactable = prompt.blocksRaycasts = true;
    gb().NextLevelFromTower();
    EXPECT_FALSE(prompt.interactable) << "one choice only";
    seconds(0.4f);
    EXPECT_FLOAT_EQ(prompt.alpha, 0);
    EXPECT_EQ(GameData::data.level, 9) << "still going dark";
    // Some 1.1 s after the choice the darkening is over and the next level is in the file.
    seconds(0.7f);
    EXPECT_EQ(save().read().data.level, 10);
}

TEST_F(ScreensFlow, FadeToBlackGoesOnAtOnceWithoutItsImage) {
    start(1);
    gb().blackScreen = nullptr;
    bool called = false;
    gb().FadeToBlack([&] { called = true; });
    // The callback runs inside the call, with no frame between, so whatever waits for the fade
    // still goes on when there is no image.
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.contains("no black screen"));
}

TEST_F(ScreensFlow, GoingHomeFromThePromptFadesItAndSendsTheBallRolling) {
    start(9);
    CanvasGroup& prompt = *gb().enterHomeTowerPrompt;
    prompt.alpha = 1;
    prompt.interactable = prompt.blocksRaycasts = true;
    gb().GoToHome();
    EXPECT_FALSE(prompt.interactable);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(prompt.alpha, 0);
    EXPECT_EQ(GameData::data.level, 9) << "the ball rolls into the tower; no level change here";
    // Setting a parameter that a graph lacks leaves this message in the log, so its absence shows
    // that the triggers were accepted.
    EXPECT_FALSE(log.contains("unknown parameter")) << "the ball's graph knows both triggers";
}

TEST_F(ScreensFlow, FirstPlayTheSwipeHintThenTheTapHintAtTheTopOfTheFirstJump) {
    start(0, GameData::fresh(), /*tutorialState=*/0);
    ASSERT_EQ(TutorialView::instance->state(), TutorialState::swipe);
    // The drag that bends the stick also ends the swipe hint.
    engine.input().queuePointer({PointerEvent::Type::Down, {540, 1152}});
    // The press alone ends the hint and lets time run again, so the rest of the drag happens in a
    // moving game.
    frames(1);
    EXPECT_EQ(TutorialView::instance->state(), TutorialState::swiped);
    EXPECT_EQ(engine.time().timeScale, 1);
    // A drag of 320 pixels down, from 1152 to 832, whose release sends the ball up.
    engine.input().queuePointer({PointerEvent::Type::Move, {540, 832}});
    frames(3);
    engine.input().queuePointer({PointerEvent::Type::Up, {540, 832}});
    // The limit of 400 frames keeps a hint that never comes from hanging the test; the assertion
    // after the loop then fails with the state that was reached.
    int waited = 0;
    while (TutorialView::instance->state() == TutorialState::swiped && waited++ < 400)
        frames(1);
    ASSERT_EQ(TutorialView::instance->state(), TutorialState::tap) << "the tap hint at the top of the jump";
    EXPECT_EQ(engine.time().timeScale, 0);
    tap();
    EXPECT_EQ(prefs->getInt("tutorialState"), 4);
    EXPECT_EQ(engine.time().timeScale, 1);
}
