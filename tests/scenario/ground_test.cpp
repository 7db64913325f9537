// A ball dropped off the column on to the ground: it dies at the ground line (splashing in the
// water world), falls on to the deeper death line in an underwater level, and bounces in the
// home tower.
#include <gtest/gtest.h>

#include <algorithm>

#include "ball_world.h"
#include "engine/render/particle_system.h"
#include "game/ball/jump_behaviour.h"
#include "game/objects/ground_behaviour.h"

using namespace bb;
using namespace bb::test;

namespace {

struct Ground {
    BallWorld w;
    GroundBehaviour* ground = nullptr;

    explicit Ground(const std::string& scene = "main", bool water = false, bool underwater = false)
        : w(scene) {
        registerGroundTemplate(w.engine.resources());
        ground = addGround(w.engine.scene())->getComponent<GroundBehaviour>();
        ground->setWaterMode(water);
        w.stage->level.underwater = underwater;
        w.column(60);
        w.spawnBall();
        w.frames(5);
    }
    /// Launches the ball and takes the column away under it. Unless `keepListed`, only the
    /// ground decides: the ball's own fall-out rule needs listed blocks.
    void drop(bool keepListed = false) {
        w.dragRelease(1);
        w.frames(2);
        for (auto& b : w.boxes)
            b->setActive(false);
        if (!keepListed) w.stage->level.blocks.clear();
    }
    float bodyY() { return w.ball->sphere->transform().position().y; }
    bool reachGroundLine() {
        return w.until([&] { return bodyY() <= ground->height() + ground_template::kLine; }, 900);
    }
    int splashes() {
        auto all = w.engine.scene().findObjectsOfType<ParticleSystem>();
        return int(std::count_if(all.begin(), all.end(),
                                 [](ParticleSystem* p) { return p->gameObject().name() == "spray"; }));
    }
};

} // namespace

TEST(GroundDeath, FallingThroughTheGroundLineDiesOnceSplashingOnlyInWater) {
    for (bool water : {false, true}) {
        Ground g("main", water);
        g.drop();
        ASSERT_TRUE(g.reachGroundLine());
        g.w.frames(2);
        EXPECT_EQ(g.w.fails, 1) << (water ? "water" : "solid");
        EXPECT_TRUE(g.w.graph().getBool("dead"));
        EXPECT_EQ(g.splashes(), water ? 1 : 0);
        g.w.frames(60);
        EXPECT_EQ(g.w.fails, 1) << "frames below the line trigger nothing more";
        EXPECT_EQ(g.splashes(), water ? 1 : 0);
    }
}

TEST(GroundDeath, UnderwaterLevelKillsOnlyAtTheDeathLine) {
    for (bool water : {false, true}) {
        Ground g("main", water, true);
        g.drop();
        ASSERT_TRUE(g.reachGroundLine());
        g.w.frames(2);
        EXPECT_EQ(g.w.fails, 0) << "the ground line does not kill under water";
        EXPECT_TRUE(g.w.flying()) << "the ball keeps falling toward the death line";
        EXPECT_EQ(g.splashes(), water ? 1 : 0);
        ASSERT_TRUE(g.w.until([&] { return g.bodyY() <= g.w.stage->level.underwaterDeathY; }, 300));
        g.w.frames(2);
        EXPECT_EQ(g.w.fails, 1);
        EXPECT_TRUE(g.w.graph().getBool("dead"));
    }
}

TEST(GroundDeath, HomeTowerGroundBouncesTheBallStraightUp) {
    Ground g("LV10");
    g.drop();
    ASSERT_TRUE(g.reachGroundLine());
    g.w.frames(1); // the ground sees the crossing on the next update
    EXPECT_GT(g.w.graph().getFloat("vel"), 15) << "bounced";
    float peak = 0;
    g.w.until([&] {
        peak = std::max(peak, g.w.ballPos().y);
        return g.w.graph().getFloat("vel") < -1;
    });
    float bounce = ground_template::kBounceSpeed * ground_template::kBounceSpeed / 60; // the jump's apex rule
    EXPECT_NEAR(peak, g.ground->height() + 0.5f + bounce, 1.0f);
    EXPECT_EQ(g.w.fails, 0);
    EXPECT_FALSE(g.w.graph().getBool("dead"));
}

TEST(GroundDeath, TheGroundAndTheFallOutOfThePictureFailTheAttemptOnce) {
    for (bool water : {false, true}) {
        Ground g("main", water);
        g.drop(true);
        g.w.frames(600);
        EXPECT_EQ(g.w.fails, 1) << (water ? "water" : "solid");
    }
}

TEST(GroundDeath, TheFirstLaunchOfALevelIsNoFall) {
    Ground g;
    g.w.dragRelease(1);
    ASSERT_TRUE(g.w.until([&] { return g.w.flying(); }, 60))
        << "the stick's flick dips the body without dying";
    EXPECT_EQ(g.w.fails, 0);
}
