// The world templates and the fog each world brings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/audio/ambient_audio.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/worlds/more_worlds.h"
#include "game/objects/worlds/world_ambience.h"
#include "game/objects/worlds/world_movers.h"

using namespace bb;

// Follows the chain from level number to world index, name, path and registered template, so a
// world whose name and template path disagree fails here.
TEST(Worlds, EveryLevelFindsItsWorldTemplate) {
    Resources resources;
    registerWorldTemplates(resources);
    for (int level = 0; level < 200; ++level)
        EXPECT_TRUE(resources.findTemplate(worlds::path(worldName(worldIndex(level))))) << "level " << level;
}

// Instantiates the worlds one at a time and compares the fog numbers on the root's script with the
// table behind fogOf(), so the two must be changed together.
TEST(Worlds, EachWorldBuildsItsSceneryWithItsOwnFog) {
    Engine engine;
    registerWorldTemplates(engine.resources());
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    Scene& s = engine.scene();
    for (int i = 0; i < kWorldCount; ++i) {
        const Template* t = engine.resources().findTemplate(worlds::path(worldName(i)));
        ASSERT_TRUE(t) << worldName(i);
        GameObject* root = s.instantiate(*t, Vec3::zero(), Quat::identity());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->name(), worldName(i));
        // The renderers are counted over the whole hierarchy, and a world needs at least 21.
        EXPECT_GT(root->getComponentsInChildren<MeshRenderer>().size(), 20u)
            << worldName(i) << " has scenery";
        auto* fog = root->getComponent<WorldScript>();
        ASSERT_TRUE(fog) << worldName(i);
        worlds::Fog f = worlds::fogOf(i);
        EXPECT_FLOAT_EQ(fog->fogStart, f.start);
        EXPECT_FLOAT_EQ(fog->fogEnd1, f.end1);
        EXPECT_FLOAT_EQ(fog->fogEnd2, f.end2);
        EXPECT_LT(f.start, f.end1);
        EXPECT_LT(f.end1, f.end2) << "the view opens up with the climb";
        // The world is destroyed and a frame run before the next is built.
        s.destroy(*root);
        engine.frame(1.0f / 60);
    }
}

// Progress outside 0 to 1 is clamped, so -1 gives 100 and 2 gives 300. The upper half mirrors the
// lower: at 0.75 the eased share is 1 - 4 * 0.25^3 = 0.9375, and 100 + 200 * 0.9375 = 287.5.
TEST(WorldFog, EndEasesFromTheBottomToTheGoal) {
    struct Case {
        float progress, end;
    };
    // From 100 to 300: a cubic in-out, so a quarter of the way up gives 4 * 0.25^3 of the span.
    for (Case c : {Case{-1, 100}, Case{0, 100}, Case{0.25f, 112.5f}, Case{0.5f, 200}, Case{0.75f, 287.5f},
                   Case{1, 300}, Case{2, 300}})
        EXPECT_NEAR(WorldScript::fogEndAt(c.progress, 100, 300), c.end, 1e-3f) << "progress " << c.progress;
}

// The haze alpha is the mixing weight and does not reach the result. At 0.5 red is (0.2 + 1) / 2 =
// 0.6, green 0.4 / 2 = 0.2 and blue 0.6 / 2 = 0.3.
TEST(WorldFog, ColourMixesTheWorldsHazeIntoTheHorizonByItsAlpha) {
    Color horizon(0.2f, 0.4f, 0.6f), haze(1, 0, 0);
    struct Case {
        float alpha;
        Color expected;
    };
    for (Case c : {Case{0, horizon}, Case{1, haze}, Case{0.5f, Color(0.6f, 0.2f, 0.3f)}}) {
        Color got = WorldScript::fogColorOver(horizon, haze.withAlpha(c.alpha));
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << "alpha " << c.alpha;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << "alpha " << c.alpha;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << "alpha " << c.alpha;
        EXPECT_FLOAT_EQ(got.a, 1) << "fog is opaque";
    }
}

TEST(WorldAmbience, EveryWorldHasItsOwnLoopingBedMadeWhenFirstHeard) {
    for (int i = 0; i < kWorldCount; ++i) worlds::ambienceClip(i)->prepare(); // made side by side
    for (int i = 0; i < kWorldCount; ++i) {
        auto clip = worlds::ambienceClip(i);
        ASSERT_TRUE(clip) << worldName(i);
        clip->makeNow();
        EXPECT_NEAR(clip->length(), 8, 0.01f) << worldName(i) << ": every sound ends inside the loop";
        // Each clip is compared with the clips of the earlier worlds, which covers every pair
        // once.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(clip, worlds::ambienceClip(j));
    }
    // Valid indices end at kWorldCount - 1; the first one past them gives an empty handle.
    EXPECT_FALSE(worlds::ambienceClip(kWorldCount));
}

// Above 60 the scale is multiplied by 60 / height: at 120 that is 0.5 * 60 / 120 = 0.25, at 300 it
// is 0.1. The fall stops there, since 3000 would otherwise give 0.01.
TEST(WorldAmbience, QuietsAsTheBallClimbsPastSixty) {
    AmbientAudio a;
    a.volumeScales = {0.5f};
    struct Case {
        float height, volume;
    };
    for (Case c : {Case{0, 0.5f}, Case{60, 0.5f}, Case{120, 0.25f}, Case{300, 0.1f}, Case{3000, 0.1f}})
        EXPECT_FLOAT_EQ(a.volumeFor(0, c.height), c.volume) << "height " << c.height;
    // Index 5 lies past the single entry in volumeScales, so the scale falls back to 1.
    EXPECT_FLOAT_EQ(a.volumeFor(5, 0), 1) << "a world without a scale plays at full loudness";
}

// The speed is the distance in z divided by 100, whatever its sign, with a floor of 0.08: -300
// gives 3, 150 gives 1.5, and 4 would give 0.04 but is raised to 0.08.
TEST(WorldMovers, CloudsFarAwayDriftFaster) {
    Engine engine;
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    struct Case {
        float z, speed; ///< units per second sideways
    };
    for (Case c : {Case{0, 0.08f}, Case{4, 0.08f}, Case{-300, 3}, Case{150, 1.5f}}) {
        GameObject& cloud = engine.scene().createObject("Cloud");
        cloud.transform().setPosition({0, 50, c.z});
        auto& drift = cloud.addComponent<CloudMovement>();
        engine.frame(1.0f / 60); // the first frame picks the direction
        // The start is taken after the first frame; the 60 frames that follow add up to one
        // second, so the distance covered equals the speed.
        float x0 = cloud.transform().position().x;
        for (int i = 0; i < 60; ++i)
            engine.frame(1.0f / 60);
        EXPECT_TRUE(drift.movementSpeed.x == 1 || drift.movementSpeed.x == -1);
        // The direction may be left or right, so only the size of the shift is compared.
        EXPECT_NEAR(std::fabs(cloud.transform().position().x - x0), c.speed, 1e-3f) << "z " << c.z;
        EXPECT_FLOAT_EQ(cloud.transform().position().z, c.z);
    }
}
