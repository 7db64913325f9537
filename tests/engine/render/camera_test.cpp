/*
 * Checks how a Camera converts between world and screen points, where its pixel size comes from
 * and which camera counts as the main one. The fixture loads an empty scene, sets a 1080 by 1920
 * screen and places one tilted, untagged camera, so that mistakes in rotation cannot hide behind a
 * straight view. Tests then convert points both ways or compare them with the screen's centre.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

using namespace bb;

namespace {

struct CameraFixture : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    CameraFixture() {
        engine.scenes().registerScene("empty", [](Scene&) {});
        engine.scenes().loadSceneNow("empty");
        engine.input().setScreen({1080, 1920, 320});
        GameObject& go = engine.scene().createObject("Camera");
        go.transform().setPosition({4, 9.5f, -15.7f});
        go.transform().setEulerAngles({5, -13.5f, 0});
        camera = &go.addComponent<Camera>();
    }
};

} // namespace

TEST_F(CameraFixture, ScreenAndWorldPointsRoundTrip) {
    const Vec3 worldPoints[] = {{0, 0, 6}, {-3, 12, 2}, {10, -4, 40}, {4.1f, 9.4f, -14}, {0, 100, 300}};
    for (Vec3 w : worldPoints) {
        Vec3 s = camera->worldToScreenPoint(w);
        Vec3 back = camera->screenToWorldPoint(s);
        // One pixel covers more of the world the farther away it is, so the tolerance grows with
        // depth: 0.001 up to depth 1, and 0.02 at depth 20.
        EXPECT_TRUE(nearlyEqual(back, w, 1e-3f * std::max(1.0f, s.z))) << w.x << "," << w.y << "," << w.z;
    }
    const Vec3 screenPoints[] = {{0, 0, 1}, {1080, 1920, 20}, {540, 960, 5}, {100, 1800, 0.5f}};
    for (Vec3 s : screenPoints) EXPECT_TRUE(nearlyEqual(camera->worldToScreenPoint(camera->screenToWorldPoint(s)), s, 1e-2f));
}

TEST_F(CameraFixture, RightIsRightAndUpIsUpOnScreen) {
    Transform& t = camera->transform();
    // A point straight ahead must land in the middle of the screen, at (540, 960), with its
    // distance along the view as z.
    Vec3 ahead = t.position() + t.forward() * 10;
    Vec3 centre = camera->worldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 540, 0.5f);
    EXPECT_NEAR(centre.y, 960, 0.5f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    // Screen origin at the bottom-left: the camera's right is larger x, its up larger y.
    EXPECT_GT(camera->worldToScreenPoint(ahead + t.right()).x, centre.x + 10);
    EXPECT_GT(camera->worldToScreenPoint(ahead + t.up()).y, centre.y + 10);
    // A point behind the camera still converts, and its negative z is how a caller can tell.
    EXPECT_LT(camera->worldToScreenPoint(t.position() - t.forward()).z, 0);
}

TEST_F(CameraFixture, TargetTextureSetsThePixelSize) {
    EXPECT_EQ(camera->pixelWidth(), 1080);
    // From here the texture's size replaces the screen's, so the centre moves to (128, 64).
    camera->targetTexture = Texture::create(256, 128);
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_EQ(camera->pixelHeight(), 128);
    Vec3 s = camera->worldToScreenPoint(camera->transform().position() + camera->transform().forward() * 3);
    EXPECT_NEAR(s.x, 128, 0.5f);
    EXPECT_NEAR(s.y, 64, 0.5f);
}

TEST_F(CameraFixture, MainCameraPrefersTheTaggedOne) {
    GameObject& other = engine.scene().createObject("Other");
    Camera& tagged = other.addComponent<Camera>();
    // Without a tagged camera the untagged one serves as main, although a second camera exists.
    EXPECT_EQ(Camera::main(), camera);
    other.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // Switching off the tagged camera's object takes it out of the choice, and the untagged one is
    // main again.
    other.setActive(false);
    EXPECT_EQ(Camera::main(), camera);
}
