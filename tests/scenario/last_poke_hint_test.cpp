// Once the ball is past the goal, "Last Poke" tells the player that one more poke bursts a coin
// block; the bot plays level 0 through the pointer to see it come and go.
#include <gtest/gtest.h>

#include "engine/app/app_info.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/ball/autoplay.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/flow/game_behaviour.h"
#include "game/services/quorbit.h"
#include "game/ui/game_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct LastPokeHint : ::testing::Test, test::GameInFolder {
    /// Plays until `done` holds; false when 40 seconds were not enough.
    template <class F> bool playUntil(AutoplayBot& bot, F&& done) {
        for (int f = 0; f < 60 * 40; ++f) {
            if (done()) return true;
            bot.beforeFrame();
            frames(1);
        }
        return false;
    }
    GameObject& hint() { return *GameView::instance->lastPokeTxt; }
    bool finalPokeArmed() { return engine.scene().findSystem<BallStage>()->lastPoke; }
};

} // namespace

TEST_F(LastPokeHint, ShowsFromTheGoalInThePlayersLanguageAndGoesAtTheFinalPoke) {
    struct Case {
        const char* language;
        const char* text;
    };
    for (Case c : {Case{"en", "Last Poke"}, Case{"zh-Hans", "最后一刺"}}) {
        engine.service<AppInfo>()->setLanguageOverride(c.language);
        openAt(0);
        frames(2);
        EXPECT_FALSE(hint().activeSelf()) << "not before the goal";
        AutoplayBot bot(engine);
        ASSERT_TRUE(playUntil(bot, [&] { return finalPokeArmed(); }));
        frames(2);
        EXPECT_TRUE(hint().activeSelf());
        EXPECT_EQ(hint().getComponentInChildren<Text>()->text, c.text);
        ASSERT_TRUE(playUntil(bot, [&] { return bool(GameBehaviour::gb->lastPokedObj); }));
        EXPECT_FALSE(hint().activeSelf()) << "gone once the final poke landed";
    }
}

TEST_F(LastPokeHint, NeverShowsInTheInfiniteBonusCohort) {
    Quorbit::configure({"InfiniteLastPoke", VideoMode::Complete, ""});
    openAt(0);
    frames(2);
    AutoplayBot bot(engine);
    bool shown = false;
    ASSERT_TRUE(playUntil(bot, [&] {
        shown = shown || hint().activeSelf();
        return GameBehaviour::gb && GameBehaviour::gb->goal &&
               BallScript::ball->transform().position().y > GameBehaviour::gb->goal->transform().position().y + 2;
    })) << "the ball climbs past the goal";
    EXPECT_FALSE(shown);
}
