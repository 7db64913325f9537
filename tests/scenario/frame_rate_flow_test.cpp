// The frame-rate tuner in the real gameplay scene, across scene starts: after a drop the high
// quality waits ten scene starts, counted down in the save, before it is tried again. The frame
// times are given, not measured.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/app_settings.h"
#include "engine/render/renderer.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct HardwareRenderer : NullRenderer {
    GraphicsDevice graphicsDevice() const override { return GraphicsDevice::Hardware; }
};

struct FrameRateFlow : ::testing::Test, test::GameInFolder {
    AppSettings& settings = engine.setService(std::make_shared<AppSettings>());

    FrameRateFlow() {
        engine.setHeadless(true);
        engine.setService<Renderer>(std::make_shared<HardwareRenderer>());
    }
    void framesAt(int n, float fps) {
        for (int i = 0; i < n; ++i) engine.frame(1 / fps);
    }
    // A retry: the level is saved and its scene loaded again.
    void startAgain() {
        GameBehaviour::gb->retry();
        frames(2);
    }
    int quality() const { return settings.qualityLevel(); }
};

} // namespace

TEST_F(FrameRateFlow, ADropWaitsTenSceneStartsBeforeTheHighQualityComesBack) {
    openAt(1);
    framesAt(60, 60);
    ASSERT_EQ(quality(), 0);
    framesAt(60, 30);
    ASSERT_EQ(quality(), 1) << "a steady 30 fps drops the quality";
    EXPECT_EQ(GameData::data.fpsChangeNum, 10);
    for (int start = 1; start <= 10; ++start) {
        startAgain();
        EXPECT_EQ(GameData::data.fpsChangeNum, 10 - start) << "scene start " << start;
        EXPECT_EQ(save().read().data.fpsChangeNum, 10 - start) << "saved at scene start " << start;
        framesAt(30, 60);
        EXPECT_EQ(quality(), start < 10 ? 1 : 0) << "a steady 60 fps at scene start " << start;
    }
}

TEST_F(FrameRateFlow, WhileWaitingEverySceneStartsLowAndASlowSceneAddsNothing) {
    GameData d = GameData::fresh();
    d.fpsChangeNum = 4;
    openAt(1, d);
    EXPECT_EQ(GameData::data.fpsChangeNum, 3) << "the scene start counted one";
    framesAt(60, 60);
    EXPECT_EQ(quality(), 1) << "still waiting: the scene starts low";
    framesAt(120, 20);
    EXPECT_EQ(GameData::data.fpsChangeNum, 3) << "already low: nothing drops, nothing is added";
    startAgain();
    framesAt(60, 60);
    EXPECT_EQ(quality(), 1);
    EXPECT_EQ(GameData::data.fpsChangeNum, 2);
}
