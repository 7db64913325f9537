// The controller's world choice through the real "main" scene: the level's world is loaded
// with its sound bed, the water world turns the ground to water, and the ground takes the
// palette's colour.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "game/audio/ambient_audio.h"
#include "game/ball/ball_stage.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/ground_behaviour.h"
#include "game/objects/worlds/more_worlds.h"
#include "game/objects/worlds/world_ambience.h"
#include "game/records/game_data.h"
#include "game/rules/my_constants.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct WorldFlow : ::testing::Test, test::GameInFolder {
    void play(int level) {
        openAt(level);
        frames(1);
    }
    GroundBehaviour& ground() { return *GameBehaviour::gb->ground->getComponent<GroundBehaviour>(); }
};

} // namespace

TEST_F(WorldFlow, EachLevelLoadsItsWorldAndOnlyTheWaterWorldFloods) {
    // Level 10 w + 1 plays world w; the last one wraps to level 111, world 0 again.
    for (int w = 0; w <= kWorldCount; ++w) {
        int level = 10 * w + 1;
        play(level);
        ASSERT_TRUE(GameBehaviour::gb) << "level " << level;
        int expected = w % kWorldCount;
        EXPECT_EQ(GameBehaviour::gb->loadedWorld(), expected);
        EXPECT_TRUE(engine.scene().find(worldName(expected))) << "the world's scenery stands in the scene";
        EXPECT_EQ(ground().water, expected == int(MoreWorlds::WaterWorld)) << worldName(expected);
        AmbientAudio* ambient = AmbientAudio::Instance();
        ASSERT_TRUE(ambient);
        EXPECT_EQ(ambient->audioSource->clip, worlds::ambienceClip(expected)) << "the world's own sound bed";
        EXPECT_FLOAT_EQ(ambient->audioSource->volume(), worlds::ambientVolumeScale(expected))
            << "the ball is low";
    }
    EXPECT_FALSE(log.contains("could not load from resources: Worlds/"));
}

TEST_F(WorldFlow, GroundTakesThePalettesColourAndTellsTheBallItsHeight) {
    play(3);
    Color want = MyConstants::colors[3][0];
    Color got = groundMaterial()->color;
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_EQ(GroundBehaviour::ground.get(), &ground());
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.scene().system<BallStage>().groundY, ground().height())
        << "the ball's states know the ground";
}
