// The figures in the real game: the bot plays a level wearing one, the body's states follow the
// play, the hand stays on the stick's end while the stick is in, and on a bonus level the figure
// stands on its hand where the ball stands, in reach of the crates.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/autoplay.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/human_rig.h"
#include "game/ball/play_stats.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/level_context.h"
#include "game/objects/checkpoint_behaviour.h"
#include "game/objects/ground_behaviour.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// Opens levels with a chosen skin and gives the tests short ways to the ball, its animator and the
// figure's rig. These are looked up at each call, because opening another level replaces the
// objects.
struct FigurePlay : ::testing::Test, test::GameInFolder {
    // The skin goes into the save data before the level opens, so the ball is built wearing it
    // from the start.
    void openWearing(Skin skin, int level) {
        GameData d = GameData::fresh();
        d.skinID = int(skin);
        openAt(level, d);
    }
    BallScript& ball() { return *BallScript::ball; }
    Animator& rig() { return *ball().sphere->getComponent<Animator>(); }
    // Only for a ball that is a Human: the cast to a reference throws for any other kind.
    HumanRig& figure() { return *dynamic_cast<Human&>(ball()).body->getComponent<HumanRig>(); }
    /// The lowest point of any part of the figure as drawn.
    float figureBottom() {
        // Starts above any real height, so the first part measured always replaces it. World
        // bounds take the current pose into account.
        float y = 1e9f;
        for (MeshRenderer* r : figure().gameObject().getComponentsInChildren<MeshRenderer>()) y = std::min(y, r->worldBounds().min.y);
        return y;
    }
    void pointer(PointerEvent::Type t, Vec2 at) {
        // Runs a frame for each event, so every step of a drag is seen separately by the game.
        engine.input().queuePointer({t, at});
        frames(1);
    }
    /// Lands the ball on the level's first checkpoint, as a fall onto it does; returns the
    /// checkpoint's height.
    float restOnCheckpoint() {
        auto checkpoints = engine.scene().findObjectsOfType<CheckpointBehaviour>();
        // The caller has to tell this 0 from a real height, which it does by asking for a floor
        // above 50.
        if (checkpoints.empty()) return 0;
        LevelContext& level = LevelContext::of(engine.scene());
        // Sets the checkpoint by hand, since the ball is moved there and does not fall onto it.
        // The ball keeps its x and z and is put one unit above the checkpoint.
        level.curCheckpoint = &checkpoints.front()->gameObject();
        float y = checkpoints.front()->transform().position().y;
        Vec3 at = ball().transform().position();
        ball().transform().setPosition({at.x, y + 1, at.z});
        return y;
    }
};

} // namespace

TEST_F(FigurePlay, TheBotFinishesALevelAsAKnightWithTheHandOnTheStick) {
    openWearing(Skin::Knight, 1);
    AutoplayBot bot(engine);
    PlayStats stats;
    stats.begin(engine);
    std::set<std::string> states;
    float worstGrip = 0;
    // Gives the bot at most 40 seconds of game time at 60 frames a second, so a stuck run ends in
    // a failed check and not in an endless loop.
    for (int frame = 0; frame < 60 * 40 && GameData::data.level == 1; ++frame) {
        bot.beforeFrame();
        engine.frame(1.0f / 60);
        stats.afterFrame(engine);
        // The level can move on within the frame just run, and the ball and rig should not be
        // sampled for the old level after that.
        if (GameData::data.level != 1) break;
        states.insert(rig().getCurrentStateInfo(0).name);
        auto& human = dynamic_cast<Human&>(ball());
        Animator* graph = ball().gameObject().getComponent<Animator>();
        // The grip is measured only while the stick is fully extended; in other states the hand is
        // free to be elsewhere.
        if (graph->getCurrentStateInfo(ball_layer::stick.index).isName(ball_state::extended)) {
            Vec3 hand = human.body->getComponent<HumanRig>()->grip->position();
            worstGrip = std::max(worstGrip, distance(hand, ball().bones[kBodyBone]->position()));
        }
    }
    EXPECT_EQ(GameData::data.level, 2) << toJson(stats.report());
    EXPECT_EQ(stats.report().deaths, 0);
    // A run that skipped one of these poses would leave the animation untested even if the level
    // was finished.
    EXPECT_TRUE(states.count("hanging") && states.count("poked") && states.count("flicked"));
    EXPECT_LT(worstGrip, 0.05f) << "the hand left the stick's end";
}

TEST_F(FigurePlay, OnABonusLevelTheFigureStandsOnItsHandWhereTheBallStandsAndPokesACrate) {
    // The plain ball is opened first to get the height to compare with, so no fixed number has to
    // match the scene.
    openWearing(Skin::Ball, 4);
    frames(2);
    float plainY = ball().transform().position().y;
    openWearing(Skin::Human, 4);
    frames(60);
    ASSERT_EQ(engine.scene().name(), "Bonus_New");
    EXPECT_FLOAT_EQ(ball().transform().position().y, plainY);
    EXPECT_EQ(rig().getCurrentStateInfo(human_rig_layer::body.index).name, human_rig_state::upsideDown);
    AutoplayBot bot(engine);
    // Ten seconds are the limit for a poke and the move to the next level, which comes some time
    // after the hit.
    for (int frame = 0; frame < 60 * 10 && GameData::data.level == 4; ++frame) {
        bot.beforeFrame();
        engine.frame(1.0f / 60);
    }
    EXPECT_EQ(GameData::data.level, 5) << "a crate was in the stick's reach";
}


TEST_F(FigurePlay, AFigurePullingDeepNearTheFloorSitsBackAboveItAndStraightensInFlight) {
    // Three figures on two kinds of floor make six runs, each on a newly opened level.
    for (Skin skin : {Skin::Human, Skin::Knight, Skin::Ninja})
        for (bool atCheckpoint : {false, true}) {
            SCOPED_TRACE(std::string(skinInfo(skin).name) + (atCheckpoint ? " at a checkpoint" : " at the start"));
            openWearing(skin, 11);
            frames(30);
            // At the start the floor is the ground's height plus the offset of its surface; at a
            // checkpoint it is the checkpoint's own height.
            float floor = atCheckpoint ? restOnCheckpoint() : LevelContext::of(engine.scene()).groundY + ground_template::kSurface;
            ASSERT_TRUE(!atCheckpoint || floor > 50) << "level 11 has a checkpoint";
            frames(2);
            float lowest = figureBottom();
            EXPECT_GT(lowest, floor - 0.15f) << "standing, it rests on the floor";
            Vec2 at{540, 1000};
            pointer(PointerEvent::Type::Down, at);
            float inch = engine.input().screen().dpi;
            for (int i = 1; i <= 20; ++i) { // a full inch down, then held
                // Twenty equal steps, so step 10 is half an inch down. The lowest point is taken
                // after each one, which also catches a part that dips under the floor only
                // briefly.
                pointer(PointerEvent::Type::Move, {at.x, at.y - inch * float(i) / 20});
                lowest = std::min(lowest, figureBottom());
            }
            // Holds for one more second, because the pose may go on moving after the pointer has
            // stopped.
            for (int i = 0; i < 60; ++i) {
                frames(1);
                lowest = std::min(lowest, figureBottom());
            }
            EXPECT_GE(lowest, floor - 0.02f) << "no part sinks into the floor";
            EXPECT_GT(figure().sitBack(), 0.5f);
            pointer(PointerEvent::Type::Up, {at.x, at.y - inch});
            // Gives the figure time to leave the floor and straighten; the check after it expects
            // exactly zero, not a small remainder.
            seconds(0.6f);
            EXPECT_EQ(figure().sitBack(), 0) << "off the floor it straightens out";
        }
}
