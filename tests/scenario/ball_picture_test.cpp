// The plain ball as the camera sees it at the start of a level.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../engine/render/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "game/ball/autoplay.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_setup.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"
#include "game/scenes/ball_playground.h"

using namespace bb;
using namespace bb::test;

// Renders a small lit scene and samples single pixels, so it depends on the rough colour at a few
// projected points and not on an exact image.
TEST(BallPicture, StripedBallWithItsStickInTheColumn) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    Engine engine;
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    Scene& s = engine.scene();
    RenderSettings& rs = RenderSystem::of(s).settings();
    // Fog would blend the sampled colours towards its own and blur the differences checked below.
    rs.fog = false;
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({40, 30, 0});
    sun.addComponent<Light>();
    GameObject& column = s.createObject("column");
    // The box is 5 x 6 x 5 around this centre, so it stands on y = 0 and its near face is at z =
    // 3.5.
    column.transform().setPosition({0, 3, 6});
    column.addComponent<MeshRenderer>(primitives::box({5, 6, 5}), Material::create(Color::hex(0x8a5a2b)));
    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({4, 4.6f, -15.7f});
    cam.transform().setEulerAngles({5, -13.5f, 0});
    Camera& camera = cam.addComponent<Camera>();

    BallSetup setup;
    // Chosen to be told apart by channel: the ball has blue 1.0 against red 0.25, while the stroke
    // and the brown column both have more red than blue.
    setup.theme.ballColor = Color::hex(0x40c0ff);
    setup.theme.strokeColor = Color::hex(0xff2020);
    BallScript* ball = SetupBall(s, plainBallTemplate(), setup, nullptr, &cam.transform());
    ASSERT_TRUE(ball);
    OffscreenFrame frame(engine, 270, 480);
    PixelImage img = frame.render(3);
    // The picture is written only when the variable names a folder; an ordinary run leaves no
    // file.
    if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/ball.png", img);

    // The body's upper half shows the ball colour, lit; the stick reaches into the column.
    Vec3 top = camera.worldToScreenPoint(ball->transform().position() + Vec3{0, 0.35f, -0.3f});
    Color body = pixelColor(img, int(top.x), int(top.y));
    EXPECT_GT(body.b, body.r + 0.15f) << "ball colour, not the stroke or the column";
    // A point at z = 2.6, short of the column's face at 3.5, where the stick is seen against the
    // background.
    Vec3 stick = camera.worldToScreenPoint({0, 1.1f, 2.6f});
    EXPECT_GT(colorDistance(pixelColor(img, int(stick.x), int(stick.y)), pixelColor(img, 5, 5)), 0.1f)
        << "the stick stands out from the sky";
}

TEST(BallPicture, TheCameraKeepsTheClimbingBallInThePicture) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    Engine engine;
    registerBallPlayground(engine.scenes());
    ASSERT_TRUE(engine.scenes().loadSceneNow(kBallparkScene));
    OffscreenFrame frame(engine, 270, 480);
    frame.ui = &engine.scene().system<UiSystem>().drawList();
    AutoplayBot bot(engine);
    Camera* camera = engine.scene().find("Main Camera")->getComponent<Camera>();
    // Started at the opposite ends of the range, so the first frame's value replaces both.
    float lowest = 1, highest = 0;
    BallStage& stage = engine.scene().system<BallStage>();
    // The limit of 900 frames keeps a stuck bot from looping for ever; the lastPoke check below
    // then fails.
    for (int i = 0; i < 900 && !stage.lastPoke; ++i) { // until it passes the goal
        // The bot must queue its input before the frame that is to use it.
        bot.beforeFrame();
        PixelImage img = frame.render(1);
        Vec3 p = camera->worldToScreenPoint(BallScript::ball->transform().position());
        // Dividing by the picture's height of 480 gives a fraction, so the limits below keep the
        // ball's centre at least 24 pixels from the top and bottom edges.
        lowest = std::min(lowest, p.y / 480);
        highest = std::max(highest, p.y / 480);
        if (i == 150)
            if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/ballpark.png", img);
    }
    EXPECT_TRUE(stage.lastPoke) << "it climbed past the goal";
    EXPECT_GT(lowest, 0.05f);
    EXPECT_LT(highest, 0.95f);
}
