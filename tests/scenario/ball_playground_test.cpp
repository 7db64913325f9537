/*
 * Lets the bot play the whole park through PlaySession, which must wrap each engine frame with
 * beforeFrame and afterFrame. The report then has to show a passed goal, no deaths and no landing
 * on metal.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/ball/ball_script.h"
#include "game/ball/play_session.h"
#include "game/scenes/ball_playground.h"

using namespace bb;

TEST(Ballpark, TheBotClimbsItAndItStartsOverAfterTheFinish) {
    Engine engine;
    registerBallPlayground(engine.scenes());
    ASSERT_TRUE(engine.scenes().loadSceneNow(kBallparkScene));
    PlaySession session;
    std::string error;
    ASSERT_TRUE(session.begin(engine, {true, "", "", ""}, error));
    int loadsBefore = engine.scenes().loadCount();
    // Stops at the first reload or after 5400 frames, 90 seconds of play.
    for (int i = 0; i < 60 * 90 && engine.scenes().loadCount() == loadsBefore; ++i) {
        session.beforeFrame();
        engine.frame(1.0f / 60);
        session.afterFrame();
    }
    const PlayReport& r = session.report();
    EXPECT_TRUE(r.passedGoal) << toJson(r);
    EXPECT_EQ(r.deaths, 0) << toJson(r);
    EXPECT_EQ(r.landings.count("metal"), 0u) << toJson(r);
    EXPECT_GT(engine.scenes().loadCount(), loadsBefore) << "the finish starts the park over";
    EXPECT_TRUE(BallScript::ball) << "a fresh ball in the fresh park";
}
