// Small scenes drawn offscreen: the sky, instancing, render targets and UI over the scene.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "offscreen_gl.h"

using namespace bb;
using namespace bb::test;

namespace {

// Holds the engine, an empty scene and one camera. Each test builds its objects, then an
// OffscreenFrame, which sets the screen size that worldToScreenPoint relies on.
struct PictureFixture : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        // The skip returns from SetUp and the test body is then not run, so the camera pointer is
        // not used while it is still null.
        SKIP_WITHOUT_OFFSCREEN_GL();
        engine.scenes().registerScene("empty", [](Scene&) {});
        engine.scenes().loadSceneNow("empty");
        GameObject& cam = scene().createObject("Camera");
        camera = &cam.addComponent<Camera>();
        RenderSettings& s = RenderSystem::of(scene()).settings();
        // The two sky colours lie far apart and fog is off, so a sky pixel can be told from its
        // neighbours and from the test objects by colour alone.
        s.skyTop = Color::hex(0x2060ff);
        s.skyBottom = Color::hex(0xffa040);
        s.fog = false;
    }
    Scene& scene() { return engine.scene(); }
    MeshRenderer& addBox(Vec3 pos, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
        GameObject& go = scene().createObject("Box");
        go.transform().setPosition(pos);
        return go.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
};

} // namespace

TEST_F(PictureFixture, SkyRunsFromBottomColourToTopColour) {
    // Looking up, the horizon is below the picture and the whole gradient shows.
    camera->transform().setEulerAngles({-45, 0, 0});
    OffscreenFrame frame(engine, 64, 128);
    PixelImage img = frame.render();
    const RenderSettings& s = RenderSystem::of(scene()).settings();
    // Row 0 is the bottom of the picture, so row 127 of 128 is the top. The tolerance allows for
    // the edge pixels lying slightly inside the gradient.
    EXPECT_LT(colorDistance(pixelColor(img, 32, 127), s.skyTop), 0.03f);
    EXPECT_LT(colorDistance(pixelColor(img, 32, 0), s.skyBottom), 0.03f);
    Color mid = pixelColor(img, 32, 64);
    // The middle must differ from both ends; a sky filled with a single colour would fail here.
    EXPECT_GT(colorDistance(mid, s.skyTop), 0.1f);
    EXPECT_GT(colorDistance(mid, s.skyBottom), 0.1f);
}

TEST_F(PictureFixture, RepeatedMeshIsOneInstancedDrawCall) {
    auto mesh = primitives::box();
    auto mat = Material::create(Color::hex(0xff0000));
    mat->unlit = true;
    const int n = 25;
    // Five columns and five rows, 1.5 apart: i % 5 gives x from -3 to 4 * 1.5 - 3 = 3, and i / 5
    // does the same for y. Sharing one mesh and one material is what allows a single batch.
    for (int i = 0; i < n; ++i) addBox({float(i % 5) * 1.5f - 3, float(i / 5) * 1.5f - 3, 12}, mesh, mat);
    OffscreenFrame frame(engine, 100, 100);
    PixelImage img = frame.render();
    EXPECT_EQ(frame.renderer->stats().drawCalls, 1);
    EXPECT_EQ(frame.renderer->stats().instances, n);
    // The boxes at opposite corners are both drawn, so every instance got its own matrix.
    for (Vec3 p : {Vec3(-3, -3, 12), Vec3(3, 3, 12)}) {
        // Pixel positions come from the camera's own projection, so the check does not depend on
        // its field of view.
        Vec3 s = camera->worldToScreenPoint(p);
        EXPECT_LT(colorDistance(pixelColor(img, int(s.x), int(s.y)), mat->color), 0.02f) << p.x << "," << p.y;
    }
}

TEST_F(PictureFixture, LightFacesAreBrighterThanShadedFaces) {
    GameObject& sun = scene().createObject("Sun");
    sun.transform().setEulerAngles({30, 40, 0}); // from the upper left, behind the camera
    sun.addComponent<Light>();
    auto mat = Material::create(Color::hex(0x4080ff));
    MeshRenderer& r = addBox({0, 0, 6}, primitives::box({2, 2, 2}), mat);
    r.transform().setEulerAngles({0, 45, 0}); // its -z face turns left, its +x face right
    OffscreenFrame frame(engine, 128, 128);
    PixelImage img = frame.render();
    // Turned by 45 degrees, the box has an edge toward the camera 1.41 in front of its centre. At
    // x = 0.5 either way the faces have receded to 1.41 - 0.5 = 0.91, so 0.9 picks a point
    // practically on the surface.
    Vec3 leftFace = camera->worldToScreenPoint({-0.5f, 0, 6 - 0.9f});
    Vec3 rightFace = camera->worldToScreenPoint({0.5f, 0, 6 - 0.9f});
    // The sunlight travels along about (0.56, -0.5, 0.66). Against the left face's normal that
    // gives a cosine near 0.86, against the right one's near 0.08, so the margin is easily met.
    EXPECT_GT(luminance(pixelColor(img, int(leftFace.x), int(leftFace.y))),
              luminance(pixelColor(img, int(rightFace.x), int(rightFace.y))) + 0.05f);
}

TEST_F(PictureFixture, CameraDrawsIntoTextureThatUiShows) {
    // A second camera paints a green box into a texture; the UI then shows that texture in
    // the lower-left quarter of the screen.
    GameObject& rtCam = scene().createObject("Preview camera");
    rtCam.setLayer(5);
    Camera& preview = rtCam.addComponent<Camera>();
    preview.targetTexture = Texture::create(32, 32, 0x000000ffu);
    preview.clearMode = ClearMode::SolidColor;
    preview.background = Color::hex(0x00ff00);
    // The mask admits layer 5 alone, and no mesh is put there, so the texture ends up holding the
    // plain green clear colour.
    preview.cullingMask = 1u << 5;
    preview.depth = -1;
    UiDrawList ui;
    // A vertex is position, texture coordinate and four colour bytes. White leaves the texture's
    // colour unchanged, and 32 is half of the 64 pixel screen.
    ui.vertices = {{0, 0, 0, 0, 255, 255, 255, 255}, {32, 0, 1, 0, 255, 255, 255, 255},
                   {32, 32, 1, 1, 255, 255, 255, 255}, {0, 32, 0, 1, 255, 255, 255, 255}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    // The batch draws six indices from index 0. The all-zero clip rectangle does not clip, since
    // the quad is expected to show.
    ui.batches.push_back({preview.targetTexture, 0, 6, {0, 0, 0, 0}});
    OffscreenFrame frame(engine, 64, 64);
    frame.ui = &ui;
    PixelImage img = frame.render();
    EXPECT_LT(colorDistance(pixelColor(img, 10, 10), Color::hex(0x00ff00)), 0.02f);
    // Outside the UI quad the main camera's sky shows.
    EXPECT_GT(colorDistance(pixelColor(img, 50, 50), Color::hex(0x00ff00)), 0.3f);
    // The camera drawing into the texture counts as well as the one drawing the screen.
    EXPECT_EQ(frame.renderer->stats().cameras, 2);
}

TEST_F(PictureFixture, UiClipKeepsDrawingInsideItsRectangle) {
    UiDrawList ui;
    ui.vertices = {{0, 0, 0, 0, 255, 0, 0, 255}, {64, 0, 1, 0, 255, 0, 0, 255}, {64, 64, 1, 1, 255, 0, 0, 255},
                   {0, 64, 0, 1, 255, 0, 0, 255}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    // Without a texture the red vertex colour is drawn as it is. The quad spans 64 pixels but the
    // clip ends at x = 16, so x = 8 is red and x = 40 shows sky.
    ui.batches.push_back({nullptr, 0, 6, {0, 0, 16, 64}});
    OffscreenFrame frame(engine, 64, 64);
    frame.ui = &ui;
    PixelImage img = frame.render();
    EXPECT_LT(colorDistance(pixelColor(img, 8, 32), Color(1, 0, 0)), 0.02f);
    EXPECT_GT(colorDistance(pixelColor(img, 40, 32), Color(1, 0, 0)), 0.3f);
}

TEST_F(PictureFixture, ChangedTexturesAndMeshesAreUploadedAgain) {
    auto tex = Texture::create(1, 1, 0xff0000ffu);
    auto mat = Material::create(Color::white());
    mat->unlit = true;
    mat->mainTexture = tex;
    auto quad = primitives::quad(2, 2);
    addBox({0, 0, 5}, quad, mat);
    OffscreenFrame frame(engine, 64, 64);
    // The first render uploads the red texture and the quad. Without it, the later renders would
    // be first uploads and would prove nothing about changes.
    EXPECT_LT(colorDistance(pixelColor(frame.render(), 32, 32), Color(1, 0, 0)), 0.02f);

    tex->pixel(0, 0)[0] = 0;
    tex->pixel(0, 0)[2] = 255;
    // The bytes were edited in place in the same texture object, so raising the version is what
    // tells the renderer to upload again.
    ++tex->version;
    EXPECT_LT(colorDistance(pixelColor(frame.render(), 32, 32), Color(0, 0, 1)), 0.02f);

    // Moving the quad's vertices off to the left leaves the centre to the sky.
    for (Vec3& p : quad->positions) p.x -= 10;
    // Plays the part for the mesh that the version increment played for the texture.
    quad->markChanged();
    EXPECT_GT(colorDistance(pixelColor(frame.render(), 32, 32), Color(0, 0, 1)), 0.3f);
}

TEST_F(PictureFixture, MirroredObjectsStillShowTheirFrontFaces) {
    auto mat = Material::create(Color(1, 0, 0));
    mat->unlit = true;
    // One-sided quads: with the winding wrong the mirrored one would be culled away.
    auto mesh = primitives::quad(2, 2);
    addBox({-1.5f, 0, 8}, mesh, mat);
    // A negative x scale reverses the order in which a triangle's corners appear on screen, which
    // would turn its front into a back.
    addBox({1.5f, 0, 8}, mesh, mat).transform().setLocalScale({-1, 1, 1});
    OffscreenFrame frame(engine, 64, 64);
    PixelImage img = frame.render();
    // Front-face winding is one setting for a whole draw call, so mirrored and unmirrored
    // instances cannot share it.
    EXPECT_EQ(frame.renderer->stats().drawCalls, 2); // the mirrored one is its own batch
    for (float x : {-1.5f, 1.5f}) {
        Vec3 s = camera->worldToScreenPoint({x, 0, 8});
        EXPECT_LT(colorDistance(pixelColor(img, int(s.x), int(s.y)), Color(1, 0, 0)), 0.02f) << x;
    }
}

TEST_F(PictureFixture, EmissionAddsToTheShadedColourAndFollowsTheSharedMaterial) {
    auto mat = Material::create(Color::hex(0x400000));
    mat->unlit = true;
    addBox({0, 0, 5}, primitives::quad(2, 2), mat);
    OffscreenFrame frame(engine, 64, 64);
    EXPECT_LT(colorDistance(pixelColor(frame.render(), 32, 32), Color::hex(0x400000)), 0.02f) << "black: none";
    // The material is changed after the object was created and drawn once. The next frame must
    // pick it up without the renderer component being touched.
    mat->emission = Color(0.2f, 0.2f, 0.2f, 0.2f);
    // 0x40 is 64 / 255, about 0.25, so red becomes 0.45. The dark base keeps the sum below 1,
    // where clamping would hide an error.
    EXPECT_LT(colorDistance(pixelColor(frame.render(), 32, 32), Color(0.25f + 0.2f, 0.2f, 0.2f)), 0.02f);
}
