// The level objects as the camera sees them: a wheel's slices face the ball, a spinning ring
// shows its opening in front of the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../engine/render/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/objects/level_templates.h"
#include "game/objects/rings.h"

using namespace bb;
using namespace bb::test;

namespace {

struct Picture {
    Engine engine;
    Camera* camera = nullptr;
    Picture() {
        registerLevelTemplates(engine.resources());
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
        Scene& s = engine.scene();
        RenderSystem::of(s).settings().fog = false;
        GameObject& sun = s.createObject("Sun");
        sun.transform().setEulerAngles({40, 30, 0});
        sun.addComponent<Light>();
        GameObject& cam = s.createObject("Main Camera");
        cam.transform().setPosition({0, 45, -15.7f});
        cam.transform().setEulerAngles({5, 0, 0});
        camera = &cam.addComponent<Camera>();
    }
    GameObject& place(const char* field, Vec3 at) {
        const Template* t = engine.resources().findTemplate(level_templates::path(field));
        return *engine.scene().instantiate(*t, at, Quat::identity());
    }
    Color at(const PixelImage& img, Vec3 world) {
        Vec3 p = camera->worldToScreenPoint(world);
        return pixelColor(img, int(p.x), int(p.y));
    }
};

} // namespace

TEST(LevelObjectsPicture, WheelSlicesAlternateOnTheFaceTowardTheBall) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    Picture p;
    GameObject& wheel = p.place("wheelTemplate", {0, 45, 5.4f});
    wheel.transform().setLocalScale({2, 2, 2});
    OffscreenFrame frame(p.engine, 270, 480);
    PixelImage img = frame.render(1);
    if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR")) savePng(std::string(out) + "/wheel.png", img);
    // Slices 0 and 1 of eight: the first (light) spans 0 to 45 degrees from -x toward +y.
    auto onSlice = [&](float deg) {
        float a = deg * 3.14159265f / 180;
        return p.at(img, {-2.5f * std::cos(a), 45 + 2.5f * std::sin(a), 3.7f});
    };
    Color light = onSlice(22.5f), deep = onSlice(67.5f);
    EXPECT_GT(light.g, 0.6f) << "the light slice is drawn toward the camera";
    EXPECT_LT(deep.g, 0.35f) << "the next one is red";
    EXPECT_GT(deep.r, 0.5f);
    // The red slice's number is written in white near its rim.
    int white = 0;
    for (float deg = 57.5f; deg <= 77.5f; deg += 1)
        for (float r = 3.2f; r <= 4.2f; r += 0.05f) { // 0.75 of the slice radius, at scale 2
            float a = deg * 3.14159265f / 180;
            Color c = p.at(img, {-r * std::cos(a), 45 + r * std::sin(a), 3.7f});
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
        }
    EXPECT_GT(white, 5) << "the slice's label";
}

TEST(LevelObjectsPicture, SpinningRingOpensInFrontOfTheBallAtAnOpeningYaw) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    struct Case {
        float yaw;
        bool open;
    };
    for (Case c : {Case{288.15f, true}, Case{200, false}}) {
        Picture p;
        GameObject& go = p.place("ringRotateTemplate", {0, 45, 6});
        go.getComponent<RingRotateBehaviour>()->offset = c.yaw;
        OffscreenFrame frame(p.engine, 270, 480);
        PixelImage img = frame.render(2);
        Color sky = pixelColor(img, 5, 5);
        // Where the ring crosses the ball's path, right in front of the column.
        Color front = p.at(img, {0, 45, 1});
        EXPECT_EQ(colorDistance(front, sky) < 0.05f, c.open) << c.yaw;
    }
}
