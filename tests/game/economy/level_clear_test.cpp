// The end of a bonus-column level: 1.5 s after the ball has dropped out of the picture, unless
// the coin bonus is on offer; and the best score kept as the level clears.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/economy/level_clear.h"
#include "game/economy/reward_stage.h"
#include "game/records/game_data.h"

using namespace bb;

namespace {

// Stands in for the level with a bare ball and the end-of-level machine. Both reward callbacks
// read and write the fixture's own fields, so a test can change the offer after setup.
struct LevelEnd : ::testing::Test {
    Engine engine;
    Ref<GameObject> body;
    Animator* end = nullptr;
    int done = 0;
    bool offered = false;

    LevelEnd() {
        GameData::data = GameData::fresh();
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
        Scene& s = engine.scene();
        GameObject& ball = s.createObject("Ball");
        body = &s.createObject("Sphere", &ball.transform());
        // The machine judges whether the ball is gone by this body, so a test hides it with
        // setActive(false).
        ball.addComponent<BallScript>().sphere = body;
        end = &s.createObject("LevelEnd").addComponent<Animator>(levelEndController());
        RewardStage& rewards = s.system<RewardStage>();
        rewards.levelDone = [this] { ++done; };
        rewards.coinBonusOffered = [this] { return offered; };
    }
    void seconds(float s) {
        // Adding a half before the cut to int keeps a float just under a whole number from losing
        // a frame: 1.4 s gives 84.
        for (int i = 0; i < int(s * 60 + 0.5f); ++i)
            engine.frame(1.0f / 60);
    }
};

} // namespace

TEST_F(LevelEnd, FinishesOnceOneAndAHalfSecondsAfterTheBallIsGone) {
    seconds(0.1f);
    end->setTrigger("dropping");
    seconds(3);
    EXPECT_EQ(done, 0) << "the ball is still in the picture";
    body->setActive(false);
    // Together with the 0.2 s below this brackets the delay: nothing at 1.4 s, finished by 1.6 s.
    seconds(1.4f);
    EXPECT_EQ(done, 0);
    seconds(0.2f);
    EXPECT_EQ(done, 1);
    seconds(3);
    EXPECT_EQ(done, 1) << "once";
}

TEST_F(LevelEnd, TheCoinBonusOfferLeavesTheEndToItsScreen) {
    offered = true;
    end->setTrigger("dropping");
    body->setActive(false);
    // Well past the 1.5 s, so a merely delayed finish would be caught too.
    seconds(4);
    EXPECT_EQ(done, 0);
}

TEST_F(LevelEnd, ClearingKeepsTheBestScore) {
    struct Case {
        int score, best, kept;
    };
    for (Case c : {Case{500, 200, 500}, Case{500, 900, 900}, Case{0, 0, 0}}) {
        GameData::data.score = c.score;
        GameData::data.bestScore = c.best;
        // Puts the machine back to its start, so that every case enters the clearing state afresh.
        end->rebind();
        end->setTrigger("dropping");
        // The body stays active here, so the score must be kept on entry and not when the ball has
        // gone.
        seconds(0.1f);
        EXPECT_EQ(GameData::data.bestScore, c.kept) << c.score << " over " << c.best;
    }
}
