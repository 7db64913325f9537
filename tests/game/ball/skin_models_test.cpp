/*
 * Builds a ball for every skin id from 1 up and checks which parts, special classes and eyes it
 * carries. The fixture loads an empty scene, and each ball is instantiated into it from its skin's
 * template. The later tests call the jump hooks directly and step the engine only where an
 * animation needs time to pass.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/eye_script.h"
#include "game/ball/skins/skin_models.h"
#include "game/rules/skins.h"

using namespace bb;

namespace {

struct SkinModels : ::testing::Test {
    Engine engine;
    SkinModels() {
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
    }
    Scene& scene() { return engine.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    BallScript& ball(int id) {
        GameObject* go = scene().instantiate(skinBallTemplate(findSkin(id)->name), {}, Quat::identity());
        return *go->getComponent<BallScript>();
    }
};

} // namespace

TEST_F(SkinModels, EverySkinKeepsThePlainBallsParts) {
    // Starts at 1, so id 0 is left out of the loop.
    for (int id = 1; id < kSkinCount; ++id) {
        SCOPED_TRACE(findSkin(id)->name);
        EXPECT_TRUE(hasSkinLook(findSkin(id)->name));
        BallScript& b = ball(id);
        EXPECT_EQ(int(b.bones.size()), kStickBones);
        EXPECT_TRUE(b.sphere && b.beak && b.cylinder && b.shatteredBeak && b.trail && b.fire && b.eyes);
        // Figures (30 to 32) and robots (33 up) have their eyes hidden, so Spike 28 and Disco 29
        // still expect an active left eye.
        bool figure = id >= 30 && id <= 32, robot = id >= 33;
        EXPECT_EQ(dynamic_cast<Human*>(&b) != nullptr, figure);
        EXPECT_EQ(dynamic_cast<Disco*>(&b) != nullptr, id == 29);
        EXPECT_EQ(dynamic_cast<Spike*>(&b) != nullptr, id == 28);
        EXPECT_EQ(b.eyes->leftEye->gameObject().activeSelf(), !figure && !robot) << "eyes where they fit";
    }
    EXPECT_FALSE(hasSkinLook("Ball"));
}

TEST_F(SkinModels, TheSpecialsCarryWhatTheirHooksMove) {
    // A cast to a reference throws when the type is wrong, so the test ends here instead of going
    // on with a null pointer.
    auto& disco = dynamic_cast<Disco&>(ball(29));
    ASSERT_TRUE(disco.discoBeams);
    EXPECT_FALSE(disco.discoBeams->activeSelf());
    disco.OnJumpStarted();
    EXPECT_TRUE(disco.discoBeams->activeSelf());
    disco.OnJumpEnded();
    EXPECT_FALSE(disco.discoBeams->activeSelf());

    auto& knight = dynamic_cast<Human&>(ball(31));
    EXPECT_TRUE(knight.body && knight.rightShoulder);
}

TEST_F(SkinModels, ASpikeThatLandsEarlyShowsFullSpikesAtOnce) {
    auto& spike = dynamic_cast<Spike&>(ball(28));
    ASSERT_TRUE(spike.SpikeMesh);
    frames(1);
    spike.OnJumpStarted();
    frames(20); // a third of the way into the 0.7 s shrink
    // The scale must lie strictly between 0 and 1, which proves that the landing below interrupts
    // a shrink still under way.
    float mid = spike.SpikeMesh->transform().localScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    spike.OnJumpEnded();
    EXPECT_FLOAT_EQ(spike.SpikeMesh->transform().localScale().x, 1.0f);
    // With the 20 frames before, this makes 50 frames or about 0.83 s, past the 0.7 s at which the
    // shrink would have ended.
    frames(30);
    EXPECT_FLOAT_EQ(spike.SpikeMesh->transform().localScale().x, 1.0f) << "the stopped shrink does not come back";
}
