/*
 * Steps a real engine frame by frame with small effects in an empty scene and checks what is left
 * alive. The fixture loads that scene in its constructor, so a test body can create objects at
 * once. Counts are compared with frame numbers times 1/60 s, which makes the order of creating,
 * configuring and stepping matter. Settings are written after the component is added but before
 * the first frame, when emission starts.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

using namespace bb;

namespace {

struct EffectsFixture : ::testing::Test {
    Engine engine;
    EffectsFixture() {
        engine.scenes().registerScene("empty", [](Scene&) {});
        engine.scenes().loadSceneNow("empty");
    }
    Scene& scene() { return engine.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    // Rate 0 leaves the burst at time 0 as the sole source, so particle counts are exact. Both
    // ends of the lifetime range are equal, which removes randomness from the moment of death.
    ParticleSystem& burst(int count) {
        ParticleSystem& p = scene().createObject("Burst").addComponent<ParticleSystem>();
        p.rateOverTime = 0;
        p.bursts = {{0, count}};
        p.startLifetime = {0.5f, 0.5f};
        return p;
    }
};

} // namespace

TEST_F(EffectsFixture, BurstEmitsOnceAndParticlesDieAtTheirLifetime) {
    ParticleSystem& p = burst(30);
    frames(1);
    EXPECT_EQ(p.particleCount(), 30);
    // 21 frames are 0.35 s, short of the 0.5 s lifetime; the 15 after them reach 0.6 s.
    frames(20);
    EXPECT_EQ(p.particleCount(), 30);
    frames(15);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isPlaying()); // the cycle lasts `duration`, 1 s
    frames(30);
    EXPECT_FALSE(p.isAlive());
    EXPECT_EQ(p.particleCount(), 0); // not looping: no second burst
}

TEST_F(EffectsFixture, ContinuousEmissionFollowsTheRateAndStops) {
    ParticleSystem& p = scene().createObject("Fountain").addComponent<ParticleSystem>();
    p.looping = true;
    p.rateOverTime = 60;
    p.startLifetime = {10, 10};
    frames(60);
    EXPECT_NEAR(p.particleCount(), 60, 1);
    p.stop();
    frames(30);
    EXPECT_NEAR(p.particleCount(), 60, 1);
    // A plain stop ends emission and lets living particles age; passing true also removes them at
    // once.
    p.stop(true);
    EXPECT_EQ(p.particleCount(), 0);
    p.maxParticles = 10;
    p.play();
    frames(60);
    EXPECT_EQ(p.particleCount(), 10);
}

TEST_F(EffectsFixture, StartRangesGravityAndStartAtTheObject) {
    ParticleSystem& p = burst(50);
    p.transform().setPosition({3, 4, 5});
    p.startSpeed = {2, 4};
    p.startSize = {0.1f, 0.2f};
    p.startColorA = Color(1, 0, 0);
    p.startColorB = Color(0, 0, 1);
    p.gravity = 1;
    p.shape = EmitShape::Point;
    p.startLifetime = {5, 5};
    frames(1);
    ASSERT_EQ(p.particleCount(), 50);
    for (const Particle& q : p.particles()) {
        EXPECT_GE(q.size, 0.1f);
        EXPECT_LE(q.size, 0.2f);
        // Red and blue are mixed by one factor t, so the channels add up to (1 - t) + t = 1.
        EXPECT_NEAR(q.color.r + q.color.b, 1, 1e-4f);
        // The fastest particle covers 4 / 60 units in the single frame run so far.
        EXPECT_LT(distance(q.position, {3, 4, 5}), 4.0f / 60 + 1e-3f);
    }
    frames(60);
    for (const Particle& q : p.particles()) EXPECT_LT(q.velocity.y, 0); // gravity won over the upward start
}

TEST_F(EffectsFixture, LowQualityEmitsHalfTheParticles) {
    auto r = std::make_shared<NullRenderer>();
    r->setQuality(1);
    engine.setPresenter([r](Scene& s) {
        r->beginFrame(100, 100);
        r->renderScene(s);
    });
    ParticleSystem& p = burst(40);
    frames(2); // the first frame's draw hands the quality to the scene
    p.play();
    frames(1);
    // The 40 were emitted before the quality arrived and are still alive; the replay adds 40 / 2 =
    // 20.
    EXPECT_EQ(p.particleCount(), 40 + 20);
}

TEST_F(EffectsFixture, TrailPointsLiveForTheTrailTime) {
    GameObject& go = scene().createObject("Mover");
    TrailRenderer& t = go.addComponent<TrailRenderer>();
    t.time = 0.5f;
    for (int i = 0; i < 20; ++i) {
        go.transform().setPosition({float(i), 0, 0});
        frames(1);
    }
    // 20 frames are 0.33 s, under the 0.5 s trail time, so no point has expired. The later 40
    // frames last 0.67 s and clear them all.
    EXPECT_EQ(t.pointCount(), 20);
    const Mesh* m = t.buildMesh({0, 0, -10}, float(engine.time().time));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->positions.size(), 2u * 21); // both edges of every point and of the object
    t.emitting = false;
    frames(40);
    EXPECT_EQ(t.pointCount(), 0);
    EXPECT_EQ(t.buildMesh({0, 0, -10}, float(engine.time().time)), nullptr);
}

TEST_F(EffectsFixture, LocalSpaceParticlesMoveWithTheirObject) {
    for (bool world : {true, false}) {
        ParticleSystem& p = burst(5);
        p.worldSpace = world;
        p.startSpeed = {0, 0};
        p.shape = EmitShape::Point;
        p.startLifetime = {5, 5};
        frames(1);
        p.transform().setPosition({10, 0, 0});
        frames(1);
        Mat4 m = p.particleMatrix(p.particles().front(), Quat::identity());
        // m[3] holds the translation. The object moved after emission, so x stays 0 in world space
        // and becomes 10 in local space.
        EXPECT_NEAR(m.m[3][0], world ? 0 : 10, 1e-4f) << (world ? "world space" : "local space");
    }
}
