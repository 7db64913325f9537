/*
 * Feeds invented frame times to the frame rate tuning and watches the quality level move between
 * 0, high, and 1, low. start() resets the game data, installs a renderer that reports the chosen
 * device and loads a scene that adds the tuner; run() then steps frames and reports when the
 * quality first changed. GameData::data and OptimizeFPS::instance are static, so start() has to
 * come before tuner(). A fpsChangeNum above zero holds back the return to high quality.
 */
#include <gtest/gtest.h>

#include "engine/app/app_info.h"
#include "engine/app/app_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/audio/optimize_fps.h"
#include "game/records/game_data.h"
#include "log_capture.h"

namespace bb {
namespace {

struct DeviceRenderer : NullRenderer {
    GraphicsDevice device;
    explicit DeviceRenderer(GraphicsDevice d) : device(d) {}
    GraphicsDevice graphicsDevice() const override { return device; }
};

struct Tuning : ::testing::Test {
    // Declared before the engine so that it is built first and destroyed last, which keeps
    // messages captured for the engine's whole life.
    test::LogCapture log;
    Engine engine;
    // The two services are registered by member initialisers, so they must stay below engine.
    AppSettings& settings = engine.setService(std::make_shared<AppSettings>());
    AppInfo& app = engine.setService(std::make_shared<AppInfo>("beakball"));

    // Resets the static game data because it outlives each test. The renderer goes in before the
    // load so that it is in place when the tuner is added.
    void start(GraphicsDevice device, int fpsChangeNum = 0) {
        GameData::data = GameData::fresh();
        GameData::data.fpsChangeNum = fpsChangeNum;
        engine.setService<Renderer>(std::make_shared<DeviceRenderer>(device));
        engine.scenes().registerScene("level", addFrameRateTuning);
        engine.scenes().loadSceneNow("level");
    }
    // Frames at a steady rate; returns the frame (1-based) on which the quality first changed.
    int run(int frames, float fps) {
        int before = settings.qualityLevel();
        // Stays 0 if the level never moves; frames count from 1, so 0 cannot be mistaken for a
        // frame.
        int changedOn = 0;
        for (int i = 1; i <= frames; ++i) {
            engine.frame(1 / fps);
            if (!changedOn && settings.qualityLevel() != before) changedOn = i;
        }
        return changedOn;
    }
    OptimizeFPS& tuner() { return *OptimizeFPS::instance; }
};

TEST_F(Tuning, ASteadyThirtyDropsToLowOnTheFiftyFifthFrame) {
    start(GraphicsDevice::Hardware);
    EXPECT_EQ(settings.qualityLevel(), 0);
    // The average starts at 60 and closes 2% of its gap to 30 on each frame. It is about 40.08
    // after 54 frames and 39.88 after 55.
    int changedOn = run(80, 30);
    EXPECT_EQ(changedOn, 55) << "30 + 30 x 0.98^n first falls below 40 at n = 55";
    EXPECT_EQ(settings.qualityLevel(), 1);
    EXPECT_FALSE(tuner().isHighEnd);
    EXPECT_EQ(GameData::data.fpsChangeNum, 10);
    EXPECT_TRUE(log.contains("LOW end fps:"));
}

TEST_F(Tuning, TheHighQualityComesBackOnlyOnceTheCounterRunsOut) {
    start(GraphicsDevice::Hardware);
    run(80, 30);
    // Ten seconds at 60 bring the average from about 36 back to nearly 60, so the counter of 10 is
    // what holds the quality down.
    EXPECT_EQ(run(600, 60), 0) << "ten scene starts to wait";
    GameData::data.fpsChangeNum = 0; // what ten scene starts do (consumeFpsChangeNum)
    EXPECT_GT(run(600, 60), 0);
    EXPECT_EQ(settings.qualityLevel(), 0);
    EXPECT_TRUE(tuner().isHighEnd);
    EXPECT_TRUE(log.contains("high end fps:"));
}

TEST_F(Tuning, SoftwareRenderingStartsLowAndWaitsFiftySceneStarts) {
    start(GraphicsDevice::Software);
    engine.frame(1.0f / 60);
    EXPECT_EQ(settings.qualityLevel(), 1);
    EXPECT_EQ(GameData::data.fpsChangeNum, 50);
    EXPECT_TRUE(log.contains("Not a hardware GL renderer, change to low end quality"));
    EXPECT_EQ(run(600, 60), 0);
}

TEST_F(Tuning, RunsNobodyWatchesKeepTheirQuality) {
    settings.setQualityLevel(1);
    start(GraphicsDevice::None);
    EXPECT_EQ(run(300, 60), 0) << "a capture asked for low stays low";
    settings.setQualityLevel(0);
    // The average would sink to about 20, far below the 40 at which a hardware device drops to
    // low.
    EXPECT_EQ(run(300, 20), 0);
    EXPECT_EQ(GameData::data.fpsChangeNum, 0);
}

TEST_F(Tuning, TheRateShowsEveryTwentyFramesInDevelopmentBuildsOnly) {
    app.setDevelopmentBuild(true);
    start(GraphicsDevice::Hardware);
    // One frame short of the first refresh, so the text still shows the starting value.
    run(19, 30);
    EXPECT_EQ(tuner().fpsText->text, "FPS: 60.0 H") << "nineteen frames so far: the first text";
    run(1, 30);
    EXPECT_EQ(tuner().fpsText->text, "FPS: 50.0 H") << "30 + 30 x 0.98^20";
    EXPECT_TRUE(tuner().fpsText->gameObject().activeInHierarchy());
}

// The first-play tutorial pauses the game: no frame counts, yet the text shows from the start.
TEST_F(Tuning, APausedGameShowsTheStartingRateAndItsQuality) {
    app.setDevelopmentBuild(true);
    // Set before the scene loads, so the tuner never sees a running frame.
    engine.time().timeScale = 0;
    start(GraphicsDevice::Software);
    // Three refresh intervals' worth of frames, none of which may count.
    run(60, 60);
    EXPECT_EQ(tuner().counter, 0) << "paused frames are not counted";
    EXPECT_EQ(tuner().fpsText->text, "FPS: 60.0 L");
}

TEST_F(Tuning, OutsideDevelopmentBuildsTheRateIsHidden) {
    start(GraphicsDevice::Hardware);
    run(40, 60);
    EXPECT_FALSE(tuner().fpsText->gameObject().activeInHierarchy());
}

TEST(GraphicsDeviceName, MesasSoftwareRenderersCountAsSoftware) {
    EXPECT_EQ(graphicsDeviceFromName("llvmpipe (LLVM 15.0.6, 256 bits)"), GraphicsDevice::Software);
    EXPECT_EQ(graphicsDeviceFromName("softpipe"), GraphicsDevice::Software);
    EXPECT_EQ(graphicsDeviceFromName("Google SwiftShader"), GraphicsDevice::Software);
    // Mesa drives real hardware too, so its name alone must not mean software.
    EXPECT_EQ(graphicsDeviceFromName("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), GraphicsDevice::Hardware);
    EXPECT_EQ(graphicsDeviceFromName("AMD Radeon RX 6600 (radeonsi, navy_flounder)"), GraphicsDevice::Hardware);
}

} // namespace
} // namespace bb
