// The worlds as the play camera sees them: the sky behind open land, water under the lagoon,
// a room's wall where a room stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../engine/render/offscreen_gl.h"
#include "engine/render/image_file.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/scenes/world_viewer.h"
#include "game/scenes/game_scenes.h"

using namespace bb;
using namespace bb::test;

namespace {

struct WorldPicture {
    Engine engine;
    PixelImage img;
    explicit WorldPicture(MoreWorlds world) {
        registerGameResources(engine);
        registerWorldViewers(engine.scenes());
        engine.scenes().loadSceneNow(std::string(kWorldViewerPrefix) + worldName(int(world)));
        OffscreenFrame frame(engine, 270, 480);
        img = frame.render(3);
        if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR"))
            savePng(std::string(out) + "/" + worldName(int(world)) + ".png", img);
    }
    /// Rows count from the bottom of the picture.
    Color at(float fx, float fy) const {
        return pixelColor(img, int(fx * float(img.width)), int(fy * float(img.height)));
    }
    const RenderSettings& look() { return RenderSystem::of(engine.scene()).settings(); }
};

} // namespace

TEST(WorldPicture, OpenLandShowsTheSkyAboveAndTheWaterWorldItsWater) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    {
        WorldPicture p(MoreWorlds::CandyWorldHard);
        // A scene without any UI once lost its sky to the last batch's culling.
        EXPECT_LT(colorDistance(p.at(0.05f, 0.97f), p.look().skyTop), 0.25f)
            << "the sky's top colour, not black";
    }
    {
        WorldPicture p(MoreWorlds::WaterWorld);
        Color near = p.at(0.12f, 0.05f); // left of the column
        EXPECT_GT(near.b, near.r + 0.3f) << "water in front of the camera";
    }
}

TEST(WorldPicture, RoomsCloseTheViewWithTheirWalls) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    WorldPicture p(MoreWorlds::SciFiHouseWorld);
    EXPECT_LT(luminance(p.at(0.05f, 0.97f)), 0.35f) << "the station's dark wall, not the bright sky";
}
