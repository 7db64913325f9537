// The claim-coins overlay of the infinite bonus in the real gameplay scene, with taps through the
// input layer.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_states.h"
#include "game/ball/jump_behaviour.h"
#include "game/ui/infinite_bonus_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// The claim flag is static and outlives each test's scene, so the fixture clears it before
// anything opens. Within one test it stays as the taps left it, even across a second open().
struct InfiniteBonus : ::testing::Test {
    test::GameInFolder g;
    InfiniteBonus() { InfiniteBonusView::moneyClaimed = false; } // a new run of the application
    // The cohort is configured before the level opens, so the scene finds it already set as it
    // loads. An empty optional stands for a player in no cohort.
    void open(std::optional<std::string> cohort, int level = 0) {
        Quorbit::configure({std::move(cohort), VideoMode::Complete, ""});
        g.openAt(level);
        g.frames(3);
    }
    // Looked up again at each call, because opening another level replaces the scene and a
    // reference kept from before would be stale.
    InfiniteBonusView& view() { return *InfiniteBonusView::instance; }
    BallStage& stage() { return g.engine.scene().system<BallStage>(); }
    BallScript& ball() { return *BallScript::ball; }
    /// The ball comes to rest on something, as a poke reports it.
    void comeToRest() {
        // The callback is invoked directly, so no flight or collision is needed. The 15 frames are
        // 0.25 s, just longer than the fade.
        StillBehaviour::OnStop(ball(), ball().gameObject());
        g.frames(15); // the fade of 0.2 s
    }
    // The goal is moved one unit below the ball instead of lifting the ball, which leaves the
    // ball's own state untouched.
    void passTheGoal() { stage().goal->transform().setPosition({0, ball().transform().position().y - 1, 0}); }
    void tap() {
        Vec2 centre{g.engine.input().screen().width * 0.5f, g.engine.input().screen().height * 0.5f};
        // Press and release are queued in separate frames, so the input layer sees a whole tap.
        g.engine.input().queuePointer({PointerEvent::Type::Down, centre});
        g.frames(1);
        g.engine.input().queuePointer({PointerEvent::Type::Up, centre});
        g.frames(1);
    }
};

} // namespace

TEST_F(InfiniteBonus, LandingBelowTheGoalNeverShowsTheOverlay) {
    open("InfiniteLastPoke");
    ASSERT_TRUE(view().gameObject().activeInHierarchy());
    ASSERT_LT(ball().transform().position().y, stage().goal->transform().position().y);
    comeToRest();
    EXPECT_FALSE(view().shown);
    passTheGoal();
    comeToRest();
    EXPECT_TRUE(view().shown) << "at rest above the goal";
    EXPECT_TRUE(view().claimCoinsButton->activeSelf());
    EXPECT_NEAR(view().alpha(), 1, 1e-3);
    JumpBehaviour::OnJump(ball());
    EXPECT_FALSE(view().shown) << "a jump takes it away";
}

TEST_F(InfiniteBonus, TwoQuickTapsMakeOneClaim) {
    open("InfiniteLastPoke");
    passTheGoal();
    comeToRest();
    // A best score of 0 makes 500 a new record, and the later 900 would show up in it if the
    // second tap claimed again.
    GameData::data.score = 500;
    GameData::data.bestScore = 0;
    tap();
    EXPECT_TRUE(InfiniteBonusView::moneyClaimed);
    EXPECT_TRUE(stage().lastPoke) << "the next poke is the last";
    EXPECT_EQ(GameData::data.bestScore, 500);
    EXPECT_EQ(g.save().load().bestScore, 500) << "saved";
    GameData::data.score = 900;
    tap();
    EXPECT_EQ(GameData::data.bestScore, 500) << "the second tap claims nothing";
    g.frames(10);
    EXPECT_LT(view().alpha(), 0.01f) << "faded out for good";
    EXPECT_TRUE(view().shown);
}

TEST_F(InfiniteBonus, AfterAClaimALaterLevelsOverlayIgnoresTaps) {
    open("InfiniteLastPoke");
    passTheGoal();
    comeToRest();
    tap();
    ASSERT_TRUE(InfiniteBonusView::moneyClaimed);
    open("InfiniteLastPoke", 1);
    passTheGoal();
    comeToRest();
    ASSERT_TRUE(view().shown);
    tap();
    EXPECT_FALSE(stage().lastPoke) << "claimed once per run of the application";
}

TEST_F(InfiniteBonus, WithoutTheCohortTheOverlayIsInactive) {
    for (std::optional<std::string> cohort : {std::optional<std::string>{}, std::optional<std::string>("LevelG1")}) {
        open(cohort);
        ASSERT_TRUE(InfiniteBonusView::instance);
        EXPECT_FALSE(view().gameObject().activeSelf()) << cohort.value_or("no cohort");
        passTheGoal();
        // Without the cohort there may be no handler to call, so this checks first where
        // comeToRest() does not.
        if (StillBehaviour::OnStop) StillBehaviour::OnStop(ball(), ball().gameObject());
        EXPECT_FALSE(view().shown);
    }
}
