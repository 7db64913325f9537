// A bonus block as the camera sees it: its colour, and the label on its face.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../engine/render/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/bonus_block.h"
#include "game/objects/level_templates.h"
#include "game/records/game_data.h"

using namespace bb;
using namespace bb::test;

TEST(BonusPicture, TheLabelReadsOnTheBlocksFace) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    GameData::data = GameData::fresh();
    Engine engine;
    registerLevelTemplates(engine.resources());
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    Scene& s = engine.scene();
    // Fog would blend the blocks toward another colour, and the colour limits further down are set
    // for unfogged ones.
    RenderSystem::of(s).settings().fog = false;
    s.createObject("Sun").addComponent<Light>();
    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({0, 0, -12});
    Camera& camera = cam.addComponent<Camera>();

    const Template* t = engine.resources().findTemplate(level_templates::path("bonusBlockTemplate"));
    ASSERT_NE(t, nullptr);
    // Both blocks stand at depth 6, 18 units in front of the camera. Their colour and coin count
    // are set after instantiation but before the first frame is rendered.
    auto place = [&](float x, int numCoins) {
        GameObject* go = s.instantiate(*t, {x, 0, 6}, Quat::identity());
        auto* b = go->getComponent<BonusBlock>();
        b->cube->transform().setLocalScale({2.5f, 1.5f, 2.5f});
        b->blockColor = Color::rgb8(0, 160, 255);
        b->numCoins = numCoins;
        return b;
    };
    place(-2.6f, 100); // "SSS" in red
    place(2.6f, 8);    // "8" in white
    OffscreenFrame frame(engine, 400, 300);
    PixelImage img = frame.render(2);
    if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR"))
        savePng(std::string(out) + "/bonus_block.png", img);

    // Projects a point 2.5 units nearer the camera than the block's centre, then tests a box of 91
    // by 51 pixels around it. That is 4641 pixels, so a limit of 40 asks for under one percent of
    // the box and 1000 for a little over a fifth.
    auto count = [&](float cx, auto&& matches) {
        Vec3 c = camera.worldToScreenPoint({cx, 0, 3.5f});
        int n = 0;
        for (int dy = -25; dy <= 25; ++dy)
            for (int dx = -45; dx <= 45; ++dx)
                if (matches(pixelColor(img, int(c.x) + dx, int(c.y) + dy))) ++n;
        return n;
    };
    // Green and blue have upper limits too, otherwise white label pixels would count as red.
    auto red = [](Color p) { return p.r > 0.8f && p.g < 0.25f && p.b < 0.3f; };
    auto white = [](Color p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; };
    // Compares blue with red instead of using a fixed level, so shaded parts of the face still
    // count while white, with both equal, does not.
    auto blue = [](Color p) { return p.b > p.r + 0.3f; };
    EXPECT_GT(count(-2.6f, red), 40) << "SSS in red on the left block";
    EXPECT_GT(count(2.6f, white), 40) << "a white 8 on the right block";
    EXPECT_GT(count(2.6f, blue), 1000) << "the block's own colour around it";
    EXPECT_EQ(count(2.6f, red), 0);
}
