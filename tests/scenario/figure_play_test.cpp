// The figures in the real game: the bot plays a level wearing one, the body's states follow the
// play, the hand stays on the stick's end while the stick is in, and on a bonus level the figure
// stands on its hand where the ball stands, in reach of the crates.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/animator.h"
#include "game/ball/autoplay.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/human_rig.h"
#include "game/ball/play_stats.h"
#include "game/flow/game_behaviour.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct FigurePlay : ::testing::Test, test::GameInFolder {
    void openWearing(Skin skin, int level) {
        GameData d = GameData::fresh();
        d.skinID = int(skin);
        openAt(level, d);
    }
    BallScript& ball() { return *BallScript::ball; }
    Animator& rig() { return *ball().sphere->getComponent<Animator>(); }
};

} // namespace

TEST_F(FigurePlay, TheBotFinishesALevelAsAKnightWithTheHandOnTheStick) {
    openWearing(Skin::Knight, 1);
    AutoplayBot bot(engine);
    PlayStats stats;
    stats.begin(engine);
    std::set<std::string> states;
    float worstGrip = 0;
    for (int frame = 0; frame < 60 * 40 && GameData::data.level == 1; ++frame) {
        bot.beforeFrame();
        engine.frame(1.0f / 60);
        stats.afterFrame(engine);
        if (GameData::data.level != 1) break;
        states.insert(rig().getCurrentStateInfo(0).name);
        auto& human = dynamic_cast<Human&>(ball());
        Animator* graph = ball().gameObject().getComponent<Animator>();
        if (graph->getCurrentStateInfo(ball_layer::stick.index).isName(ball_state::extended)) {
            Vec3 hand = human.body->getComponent<HumanRig>()->grip->position();
            worstGrip = std::max(worstGrip, distance(hand, ball().bones[kBodyBone]->position()));
        }
    }
    EXPECT_EQ(GameData::data.level, 2) << toJson(stats.report());
    EXPECT_EQ(stats.report().deaths, 0);
    EXPECT_TRUE(states.count("hanging") && states.count("poked") && states.count("flicked"));
    EXPECT_LT(worstGrip, 0.05f) << "the hand left the stick's end";
}

TEST_F(FigurePlay, OnABonusLevelTheFigureStandsOnItsHandWhereTheBallStandsAndPokesACrate) {
    openWearing(Skin::Ball, 4);
    frames(2);
    float plainY = ball().transform().position().y;
    openWearing(Skin::Human, 4);
    frames(60);
    ASSERT_EQ(engine.scene().name(), "Bonus_New");
    EXPECT_FLOAT_EQ(ball().transform().position().y, plainY);
    EXPECT_EQ(rig().getCurrentStateInfo(human_rig_layer::body.index).name, human_rig_state::upsideDown);
    AutoplayBot bot(engine);
    for (int frame = 0; frame < 60 * 10 && GameData::data.level == 4; ++frame) {
        bot.beforeFrame();
        engine.frame(1.0f / 60);
    }
    EXPECT_EQ(GameData::data.level, 5) << "a crate was in the stick's reach";
}
