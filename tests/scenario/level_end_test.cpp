// The end of a chest level with the ball's real states: the arc onto the platform, the tap that
// opens the chest, its coins, the roll into the home tower; and the ride along a path.
#include <gtest/gtest.h>

#include <memory>

#include "ball_world.h"
#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"
#include "game/ball/level_end_states.h"
#include "game/ball/jump_behaviour.h"
#include "game/ball/path_travel.h"
#include "game/objects/chest.h"
#include "game/objects/home_tower_model.h"
#include "game/objects/object_keys.h"
#include "game/records/game_data.h"
#include "game/rules/level_reward.h"

using namespace bb;

namespace {

// A plain struct rather than a fixture, so that a test can also build a fresh world for each of
// its cases.
struct ChestLevel {
    test::BallWorld w;
    int prompts = 0, saves = 0;
    std::vector<Ref<GameObject>> chestCoins;

    ChestLevel() {
        w.stage->homeTowerPrompt = [this] { ++prompts; };
        w.stage->save = [this] { ++saves; };
        // The return type is spelled out so that the lambda hands out the member itself; a deduced
        // type would copy it and leave the caller a reference to a temporary. Coins added later
        // are seen too.
        ChestOpen::coins = [this]() -> const std::vector<Ref<GameObject>>& { return chestCoins; };
        LevelReward::resetForNewRun();
    }
    // The hook is static and captures this world, so it must not outlive it. A second ChestLevel
    // takes the hook over and clears it at its end; a test that builds its own should use only
    // that one.
    ~ChestLevel() { ChestOpen::coins = nullptr; }

    GameObject& marker(float y) {
        GameObject& g = w.engine.scene().createObject("goal");
        g.transform().setPosition({0, y, 0});
        return g;
    }
    /// A chest on the platform behind the goal at `y`, holding `coins` coins, as the builders
    /// leave it: hidden, its coins inactive inside it.
    void chestAt(float y, int coins) {
        Resources& r = w.engine.resources();
        registerChestTemplates(r, "chest", "chestCoin");
        GameObject* chest = w.engine.scene().instantiate(*r.findTemplate("chest"), {0, y, 10}, Quat::euler(0, 180, 0));
        for (int i = 0; i < coins; ++i)
            chestCoins.emplace_back(w.engine.scene().instantiate(*r.findTemplate("chestCoin"), {0, y + 0.2f, 10}, Quat::identity(), &chest->transform()));
        chest->setActive(false);
        w.stage->level.theChest = chest;
    }
    /// A chest level whose goal is at 20, climbed until the ball lands by the chest.
    void reachChest(int level, int coins = 0) {
        // The level number is set before the climb because it decides what happens on landing.
        // Goal and chest share the height 20.
        GameData::data.level = level;
        w.column(60);
        w.stage->level.goal = &marker(20);
        chestAt(20, coins);
        w.spawnBall();
        w.frames(5);
        w.dragRelease(1);
        // The result of the wait is dropped: after 400 frames the method returns even if the ball
        // never arrived. Callers therefore assert body("canHit") before going on.
        w.until([&] { return body("canHit"); }, 400);
    }
    // The ball's body states are on layer 1 of its graph.
    bool body(const char* state) { return w.graph().getCurrentStateInfo(1).isName(state); }
};

struct ChestLevelEnd : ::testing::Test, ChestLevel {};

} // namespace

TEST_F(ChestLevelEnd, TheTenthLevelRollsIntoTheTowerWithoutAskingLaterOnesAsk) {
    struct Case {
        int level;
        int prompts;
        bool rolls;
    };
    // Levels count from 0, so 9 is the tenth level and 19 the twentieth. The first rolls on
    // without a prompt; the second prompts once and waits.
    for (Case c : {Case{9, 0, true}, Case{19, 1, false}}) {
        ChestLevel t;
        t.reachChest(c.level);
        ASSERT_TRUE(t.body("canHit")) << "level " << c.level;
        EXPECT_TRUE(t.w.stage->level.theChest->activeSelf()) << "the chest shows as the ball arcs onto it";
        // The goal's height of 20 plus the ball's radius of 0.6.
        EXPECT_NEAR(t.w.ballPos().y, 20.6f, 1e-4f) << "landed on the platform";
        EXPECT_EQ(t.prompts, c.prompts) << "level " << c.level;
        EXPECT_EQ(t.w.graph().getBool("rollForward"), c.rolls) << "level " << c.level;
    }
}

TEST_F(ChestLevelEnd, AChestOfEightCoinsLetsTheLastOutAfterSevenTenthsAndPaysEightCoins) {
    reachChest(9, 8);
    ASSERT_TRUE(body("canHit"));
    w.tap(); // through the input layer, as a finger opens it
    ASSERT_TRUE(w.stage->level.theChest->getComponent<Animator>()->getBool(chest_param::open));
    double opened = w.engine.time().time;
    // -1 marks a coin not yet released. One that never comes out keeps it and fails the comparison
    // with the coin before it.
    std::vector<double> released(8, -1);
    for (int f = 0; f < 200; ++f) {
        w.frames(1);
        for (size_t i = 0; i < 8; ++i)
            if (released[i] < 0 && chestCoins[i]->activeSelf()) released[i] = w.engine.time().time - opened;
    }
    for (size_t i = 1; i < 8; ++i) EXPECT_GT(released[i], released[i - 1]) << "one at a time, in order";
    // Eight coins have seven gaps between them, so 0.7 s for the last one means a tenth of a
    // second per gap.
    EXPECT_GE(released[7], 0.7 - 1e-6);
    EXPECT_TRUE(w.graph().getBool("chestEmptied"));
    EXPECT_TRUE(body("rollForward")) << "the roll waits for the coins, then goes";
    LevelReward reward;
    EXPECT_EQ(GameData::data.coins, 8 * reward.GetRewardAmounts()[size_t(reward.FetchRewardIndex())])
        << "paid into the level's coins, which the roll banked";
}

TEST_F(ChestLevelEnd, EnteringTheRollBanksTheLevelsCoinsAndSavesBeforeTheDoorsOpen) {
    GameObject* tower = w.engine.scene().instantiate(homeTowerTemplate(false), {0, 20.5f, 66.45f}, Quat::euler(0, 180, 0));
    w.stage->level.homeTower = tower;
    Transform& door = tower->getComponentInChildren<TowerPivotContainer>()->doorL->transform();
    Quat shut = door.localRotation();
    // The bank starts at 100 and the level's 40 coins are set only once the ball has landed, so
    // the roll must make exactly 140.
    GameData::data.coins = 100;
    reachChest(19);
    ASSERT_TRUE(body("canHit"));
    GameData::data.levelCoins = 40;
    // Level 19 does not roll by itself after landing, so the test sets the triggers that send the
    // ball on.
    w.graph().setTrigger("shortTower");
    w.graph().setTrigger("rollForward");
    w.tap();
    ASSERT_TRUE(w.until([&] { return body("rollForward"); }, 120));
    EXPECT_EQ(GameData::data.coins, 140);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(door.localRotation(), shut) << "the doors are still shut";
    // 70 frames are the 60 of the roll and ten more, enough for the doors to have begun moving but
    // not necessarily to be open.
    w.frames(70); // the 1 s roll up to the doors
    EXPECT_NE(door.localRotation(), shut) << "now they swing open";
}

namespace {

struct PathRide : ::testing::Test {
    test::BallWorld w;
    // The path drops from height 20 to 15 while running away from the column, from z 8.5 to 40.5.
    VertexPath path{BezierPath({{0, 20, 8.5f}, {0, 17, 24}, {0, 15, 40.5f}})};

    void flyUp() {
        w.column(60);
        w.spawnBall();
        w.frames(5);
        // Both states get a pointer to the same path, which the fixture owns: the first arcs the
        // ball to it, the second carries the ball along it. They are set before the launch, so
        // they are ready when the trigger comes.
        w.graph().getBehaviour<JumpToPath>()->path = &path;
        w.graph().getBehaviour<FollowPath>()->path = &path;
        w.dragRelease(1);
    }
};

} // namespace

TEST_F(PathRide, ASlowBallEntersTheArcAtThirtyAndRidesToExactlyThePathsEnd) {
    flyUp();
    // Waiting until the speed is below 9 makes sure that the 30 checked below is a minimum applied
    // on entry and not the ball's own speed.
    ASSERT_TRUE(w.until([&] { return w.flying() && w.graph().getFloat("vel") < 9; }, 400));
    w.graph().setTrigger("jumpPath"); // what the checkpoint ring does as the ball rises through it
    w.frames(1);
    auto* arc = w.graph().getBehaviour<JumpToPath>();
    ASSERT_TRUE(w.graph().getCurrentStateInfo(1).isName("jumpToPath"));
    EXPECT_FLOAT_EQ(arc->startVel, 30);
    EXPECT_FLOAT_EQ(arc->T, 60.0f / 50);
    ASSERT_TRUE(w.until([&] { return w.graph().getCurrentStateInfo(1).isName("followPath"); }, 200));
    EXPECT_FLOAT_EQ(w.graph().getFloat("vel"), 30);
    auto* ride = w.graph().getBehaviour<FollowPath>();
    Vec3 end = path.pointAtDistance(path.length()) + path_travel::kRideOffset;
    // The distance ridden may run past the path's length in the last step, while the ball's
    // position is held at the end. At 30 units per second one frame covers 0.5, which bounds the
    // overshoot.
    ASSERT_TRUE(w.until([&] { return ride->d >= path.length(); }, 300));
    EXPECT_LT(ride->d - path.length(), 30.0f / 60) << "the last step overshot by less than a step";
    EXPECT_NEAR((w.ballPos() - end).magnitude(), 0, 1e-4f) << "the ride stops at the end, not beyond";
    w.frames(1);
    EXPECT_TRUE(w.flying()) << "then the ball flies on";
}
