// What a camera is given to draw: culling, layers, batching and order. No GL needed.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

using namespace bb;

namespace {

// One camera at the origin looks along +z in an empty scene. The box mesh and red material are
// shared by the tests' objects, because batching depends on the very same mesh and material being
// used.
struct RenderSystemFixture : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> box = primitives::box();
    std::shared_ptr<Material> red = Material::create(Color(1, 0, 0));
    RenderList list;
    RenderSystemFixture() {
        engine.scenes().registerScene("empty", [](Scene&) {});
        engine.scenes().loadSceneNow("empty");
        engine.input().setScreen({540, 960, 160});
        camera = &scene().createObject("Camera").addComponent<Camera>();
    }
    Scene& scene() { return engine.scene(); }
    // Without a mesh argument the shared box is used, so things added with one material can fall
    // into one batch.
    MeshRenderer& add(Vec3 pos, std::shared_ptr<Material> mat, std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject& go = scene().createObject("Thing");
        go.transform().setPosition(pos);
        return go.addComponent<MeshRenderer>(mesh ? mesh : box, std::move(mat));
    }
    // Fills the fixture's list and returns a reference to it; a second call overwrites what an
    // earlier reference shows.
    RenderList& collect() {
        RenderSystem::of(scene()).collect(*camera, list);
        return list;
    }
};

} // namespace

TEST_F(RenderSystemFixture, FrustumDropsWhatTheCameraCannotSee) {
    add({0, 0, 10}, red);   // ahead
    add({0, 0, -10}, red);  // behind
    add({500, 0, 10}, red); // far to the side
    add({0, 0, 2000}, red); // past the far plane
    add({0, 0, 0.2f}, red); // around the eye: the box reaches past the near plane
    RenderList& l = collect();
    // Behind, far to the side and past the far plane make three. The box around the eye spans z
    // from -0.3 to 0.7, so it is kept although its centre lies close to the eye.
    EXPECT_EQ(l.culled, 3);
    ASSERT_EQ(l.batches.size(), 1u);
    EXPECT_EQ(l.batches[0].instanceCount, 2u);
}

TEST_F(RenderSystemFixture, SameMeshAndMaterialMakeOneBatch) {
    auto blue = Material::create(Color(0, 0, 1));
    // Even indices are blue and odd ones red, in a grid of 8 by 5. The same tint on all of them
    // shows that a tint belongs to the instance and does not split a batch.
    for (int i = 0; i < 40; ++i) add({float(i % 8) - 4, float(i / 8) - 2, 20}, i % 2 ? red : blue).tint = Color(0.5f, 1, 1);
    add({0, 0, 15}, red, primitives::sphere());
    RenderList& l = collect();
    // Red boxes, blue boxes and the red sphere: the sphere shares the material but not the mesh.
    ASSERT_EQ(l.batches.size(), 3u);
    uint32_t total = 0;
    for (const DrawBatch& b : l.batches) total += b.instanceCount;
    EXPECT_EQ(total, 41u);
    // Batches are ranges in one shared instance array, so their counts add up to its length: 40
    // boxes and the sphere.
    EXPECT_EQ(l.instances.size(), 41u);
    EXPECT_EQ(l.instances[0].tint, Color(0.5f, 1, 1));

    // The null renderer goes through the same scene and counts draws without GL, so its numbers
    // must match the collected list.
    NullRenderer r;
    r.beginFrame(540, 960);
    r.renderScene(scene());
    EXPECT_EQ(r.stats().drawCalls, 3);
    EXPECT_EQ(r.stats().instances, 41);
}

TEST_F(RenderSystemFixture, SubMeshesTakeTheirOwnMaterials) {
    auto mesh = Mesh::create();
    mesh->append(*primitives::box(), {}, true);
    mesh->append(*primitives::box(), {0, 2, 0}, true);
    ASSERT_EQ(mesh->subMeshCount(), 2);
    auto green = Material::create(Color(0, 1, 0));
    MeshRenderer& r = add({0, 0, 10}, red, mesh);
    // The material passed to add is the first entry; this one becomes the second, for the second
    // sub-mesh.
    r.materials.push_back(green);
    RenderList& l = collect();
    ASSERT_EQ(l.batches.size(), 2u);
    // The batches must differ in both respects, but their order is left open.
    EXPECT_NE(l.batches[0].material, l.batches[1].material);
    EXPECT_NE(l.batches[0].subMesh, l.batches[1].subMesh);
}

TEST_F(RenderSystemFixture, LayersOutsideTheMaskAreNotDrawn) {
    add({0, 0, 10}, red).gameObject().setLayer(8);
    add({1, 0, 10}, red);
    // In two's complement -257 is the inverse of 256, which is bit 8, so that bit alone is clear.
    camera->cullingMask = uint32_t(-257); // every layer but 8
    EXPECT_EQ(collect().instances.size(), 1u);
}

TEST_F(RenderSystemFixture, DisabledAndInactiveRenderersAreNotDrawn) {
    // Switching off the component and switching off its object are separate paths, and both must
    // keep the box out of the list.
    add({0, 0, 10}, red).setEnabled(false);
    add({1, 0, 10}, red).gameObject().setActive(false);
    add({2, 0, 10}, red);
    EXPECT_EQ(collect().instances.size(), 1u);
}

TEST_F(RenderSystemFixture, BlendedSurfacesComeLastFromBackToFrontRunsOfOneMaterialSharingABatch) {
    auto glass = Material::create(Color(1, 1, 1, 0.5f));
    glass->transparent = true;
    auto smoke = Material::create(Color(0.5f, 0.5f, 0.5f, 0.5f));
    smoke->transparent = true;
    add({0, 0, 10}, glass);
    add({0, 0, 30}, glass);
    add({0, 0, 50}, red);
    add({0, 0, 20}, glass);
    add({0, 0, 25}, smoke);
    RenderList& l = collect();
    // Sorted by distance the blended ones are glass 30, smoke 25, glass 20, glass 10. Smoke
    // separates the first glass from the other two; merging all three would draw glass at 20
    // before smoke at 25.
    ASSERT_EQ(l.batches.size(), 4u) << "red; glass at 30; smoke at 25; glass at 20 and 10 together";
    EXPECT_EQ(l.batches[0].material, red.get());
    EXPECT_EQ(l.batches[3].instanceCount, 2u);
    float previous = 1e9f;
    // Starts after the opaque batch, whose box at 50 takes no part in the back-to-front order.
    for (uint32_t i = l.batches[1].firstInstance; i < l.instances.size(); ++i) {
        float z = l.instances[i].model.m[3][2];
        EXPECT_LT(z, previous) << "back to front, across and inside batches";
        previous = z;
    }
}

TEST_F(RenderSystemFixture, CamerasDrawInDepthOrder) {
    Camera& second = scene().createObject("Overlay camera").addComponent<Camera>();
    // The overlay camera is created later but has the lower depth, so creation order alone would
    // give the wrong result.
    second.depth = 5;
    camera->depth = 10;
    auto cams = RenderSystem::of(scene()).cameras();
    ASSERT_EQ(cams.size(), 2u);
    EXPECT_EQ(cams[0], &second);
}
