#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "offscreen_gl.h"

using namespace bb;
using namespace bb::test;

namespace {

struct LookdevPicture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        SKIP_WITHOUT_OFFSCREEN_GL();
        lookdev::registerScene(engine.scenes());
        engine.scenes().loadSceneNow(lookdev::kSceneName);
    }
    RenderSettings& settings() { return RenderSystem::of(engine.scene()).settings(); }
    // The pixel where a world point lands, as the camera computes it.
    Color at(const PixelImage& img, Vec3 world) {
        Vec3 s = Camera::main()->worldToScreenPoint(world);
        EXPECT_GT(s.z, 0) << "point behind the camera";
        return pixelColor(img, int(s.x), int(s.y));
    }
};

} // namespace

TEST_F(LookdevPicture, SkyFogAndLightLookRight) {
    OffscreenFrame frame(engine, 270, 480);
    PixelImage img = frame.render(3);
    ASSERT_EQ(img.width, 270);
    ASSERT_EQ(img.height, 480);

    // Sky: the top row is the top colour (the column and particles stay below it).
    EXPECT_LT(colorDistance(pixelColor(img, 5, 479), settings().skyTop), 0.03f);

    // A block of the column: the face toward the sun is brighter than the side in shade,
    // and both keep the block's hue.
    Vec3 front{0, 3.8f, 3.49f}, side{2.49f, 3.8f, 6};
    Color lit = at(img, front), shade = at(img, side);
    EXPECT_GT(luminance(lit), luminance(shade) + 0.05f);
    for (Color c : {lit, shade}) EXPECT_GT(c.g, std::max(c.r, c.b)); // the fourth block is green

    // Fog: far ground takes the fog colour (the sky's bottom); near ground keeps its own.
    Color farGround = at(img, {-115, 0, 230}), nearGround = at(img, {-6, 0, 4});
    EXPECT_LT(colorDistance(farGround, settings().fogColor), 0.06f);
    EXPECT_GT(colorDistance(nearGround, settings().fogColor), 0.15f);
}

TEST_F(LookdevPicture, LowQualityStillDrawsTheScene) {
    OffscreenFrame frame(engine, 135, 240, 1);
    PixelImage img = frame.render(2);
    EXPECT_LT(colorDistance(pixelColor(img, 2, 239), settings().skyTop), 0.03f);
    EXPECT_GT(frame.renderer->stats().drawCalls, 5);
}
