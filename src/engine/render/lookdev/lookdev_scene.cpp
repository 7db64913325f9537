/*
 * Fills a scene with a fixed set of objects that exercise the renderer. build() sets the sky, fog
 * and ambient light, then calls one helper after another, most of them creating objects through
 * addMesh, and finally runs the UI hook if one is set. The column and the benchmark rows share one
 * block mesh and one material and differ by tint. The hook lives in a function-local static, so it
 * is common to all scenes and has to be set before build() runs. registerScene() only stores a
 * builder that calls build() later.
 */
#include "engine/render/lookdev/lookdev_scene.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace bb::lookdev {
namespace {

// A local static is created on first use, so the hook can be set even during static
// initialization. Returning a reference lets setUiHook assign to it.
std::function<void(Scene&)>& uiHook() {
    static std::function<void(Scene&)> hook;
    return hook;
}

// One bright palette, the kind a level's blocks are painted with.
const Color kPalette[] = {Color::hex(0xff6b6b), Color::hex(0xffa94d), Color::hex(0xffd43b), Color::hex(0x69db7c),
                          Color::hex(0x38d9a9), Color::hex(0x4dabf7), Color::hex(0x9775fa), Color::hex(0xf783ac)};
constexpr int kPaletteSize = int(sizeof kPalette / sizeof kPalette[0]);

// Circles about a centre in the xy plane, facing the camera, so its trail shows.
struct Orbiter : Behaviour {
    Vec3 centre;
    // At 140 degrees per second a full circle takes about 2.6 seconds.
    float radius = 2.5f, degreesPerSecond = 140;
    void Update() override {
        // The angle comes from the total time, not from adding up steps, so the path does not
        // drift with the frame rate.
        float a = float(engine().time().time) * degreesPerSecond * kDeg2Rad;
        transform().setPosition(centre + Vec3(std::cos(a), std::sin(a), 0) * radius);
    }
};

// Mesh and material may be shared among many objects. The scene owns the object; the returned
// reference is for further setup.
GameObject& addMesh(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 pos,
                    Vec3 scale = Vec3::one()) {
    GameObject& go = s.createObject(name);
    go.transform().setPosition(pos);
    go.transform().setLocalScale(scale);
    go.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

void addCameraAndLight(Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag(Camera::kMainCameraTag);
    // addBenchmarkBlocks repeats this x, z and the -13.5 degree heading, so a change here has to
    // be made there too.
    cam.transform().setPosition({4, 9.5f, -15.7f});
    cam.transform().setEulerAngles({5, -13.5f, 0});
    Camera& c = cam.addComponent<Camera>();
    c.fieldOfView = 60;
    c.farClip = 400;
    GameObject& sun = s.createObject("Sun");
    // From the upper left, in front: the column's faces toward the camera are lit, its right side shaded.
    sun.transform().setEulerAngles({40, 30, 0});
    Light& l = sun.addComponent<Light>();
    l.color = Color(1.0f, 0.96f, 0.9f);
    l.intensity = 0.62f;
}

void addGround(Scene& s) {
    auto ground = Material::create(Color::hex(0x74d99f), "Ground");
    // The top lies at y = 0. The far edge at z = 300 is about 315 units from the camera, well past
    // fogEnd at 150, so it is lost in the fog.
    addMesh(s, "Ground", primitives::box({400, 1, 400}), ground, {0, -0.5f, 100});
    auto island = Material::create(Color::hex(0xb6f0c8), "Island");
    addMesh(s, "Island", primitives::cylinder(7, 0.3f, 20), island, {0, 0.15f, 6});
    // A soft dark patch where the column stands grounds it on the island.
    auto contact = Material::create(Color(0.1f, 0.25f, 0.2f, 0.35f), "Contact shadow");
    contact->transparent = true;
    contact->unlit = true;
    contact->mainTexture = procedural_textures::softDot(64, 0.6f);
    // The island's top is at y = 0.3; the extra 0.01 keeps the two surfaces from fighting for the
    // same depth. Turning 90 degrees about x lays the quad flat.
    addMesh(s, "Contact shadow", primitives::quad(9, 9), contact, {0, 0.31f, 6}).transform().setEulerAngles({90, 0, 0});
}

void addColumn(Scene& s, const std::shared_ptr<Mesh>& block, const std::shared_ptr<Material>& mat) {
    for (int i = 0; i < 14; ++i) {
        // The block mesh is 0.4 high, so a scale of 2.5 makes it 1 unit and blocks one unit apart
        // touch. The lowest spans 0.3 to 1.3 and so stands on the island.
        GameObject& go = addMesh(s, "Block", block, mat, {0, 0.8f + float(i), 6}, {2.5f, 2.5f, 2.5f});
        // Colouring through the tint leaves the material shared, so the blocks can be drawn in one
        // instanced call. Block 8 starts the palette again.
        go.getComponent<MeshRenderer>()->tint = kPalette[i % kPaletteSize];
    }
}

void addScenery(Scene& s) {
    auto trunk = Material::create(Color::hex(0xb5835a), "Trunk");
    auto leaves = Material::create(Color::hex(0x40c057), "Leaves");
    // One mesh and one material for each tree part serve all 12 spots, which lets the trunks be
    // drawn together and the leaves likewise.
    auto cone = primitives::cone(1.6f, 4, 7);
    auto stem = primitives::cylinder(0.35f, 1.6f, 6);
    const Vec3 spots[] = {{-12, 0, 14}, {-18, 0, 30}, {14, 0, 22}, {-8, 0, 48}, {22, 0, 60}, {-30, 0, 85}, {8, 0, 95},
                          {30, 0, 120}, {-14, 0, 140}, {-40, 0, 40}, {40, 0, 70}, {-22, 0, 110}};
    for (Vec3 p : spots) {
        addMesh(s, "Trunk", stem, trunk, p + Vec3(0, 0.8f, 0));
        addMesh(s, "Leaves", cone, leaves, p + Vec3(0, 3.4f, 0));
    }
    auto cloud = Material::create(Color(1, 1, 1, 0.85f), "Cloud");
    cloud->unlit = true;
    cloud->transparent = true;
    cloud->fog = false; // clouds stay white against the sky
    auto puff = primitives::sphere(1, 8, 5);
    const Vec3 clouds[] = {{-42, 44, 100}, {2, 58, 130}, {-26, 30, 70}};
    for (Vec3 c : clouds) {
        // A cloud is two squashed spheres, the second smaller and moved 4 units sideways so that
        // they overlap.
        addMesh(s, "Cloud", puff, cloud, c, {6, 2.2f, 3});
        addMesh(s, "Cloud", puff, cloud, c + Vec3(4, -0.6f, 0), {4, 1.6f, 2.5f});
    }
}

void addBallAndTrail(Scene& s) {
    auto ballMat = Material::create(Color::hex(0xffffff), "Ball");
    addMesh(s, "Ball", primitives::sphere(0.6f, 18, 12), ballMat, {0, 7.5f, 1});
    GameObject& orb = addMesh(s, "Orbiter", primitives::sphere(0.3f, 10, 6), Material::create(Color::hex(0xffe066)),
                              {0, 0, 0});
    Orbiter& o = orb.addComponent<Orbiter>();
    // The orbit sets the position on each update, so the origin passed to addMesh is only a
    // placeholder.
    o.centre = {-2.2f, 12, 1};
    o.radius = 2;
    TrailRenderer& t = orb.addComponent<TrailRenderer>();
    t.time = 0.6f;
    t.startWidth = 0.55f;
    t.startColor = Color::hex(0xffe066);
    t.endColor = Color::hex(0xff6b6b).withAlpha(0);
}

void addParticles(Scene& s) {
    GameObject& sparks = s.createObject("Sparkles");
    // Just above the column, whose top block ends at y = 14.3.
    sparks.transform().setPosition({0, 14.5f, 6});
    ParticleSystem& p = sparks.addComponent<ParticleSystem>();
    p.looping = true;
    p.duration = 1.5f;
    p.rateOverTime = 40;
    p.startLifetime = {0.8f, 1.6f};
    p.startSpeed = {3, 6};
    p.startSize = {0.25f, 0.5f};
    p.startColorA = Color::hex(0xffffff);
    p.startColorB = Color::hex(0xffe066);
    p.gravity = 0.6f;
    p.coneAngle = 35;
    p.endSizeScale = 0.3f;

    GameObject& coins = s.createObject("Coin burst");
    coins.transform().setPosition({3.2f, 8, 1.5f});
    ParticleSystem& c = coins.addComponent<ParticleSystem>();
    c.looping = true;
    c.duration = 1.6f;
    // With no steady rate, the coins come from the burst alone. Their longest lifetime equals the
    // duration of 1.6, so one round ends as the next begins.
    c.rateOverTime = 0;
    c.bursts = {{0, 16}};
    c.coneAngle = 40;
    c.startLifetime = {1.2f, 1.6f};
    c.startSpeed = {6, 10};
    c.startSize = {0.35f, 0.45f};
    c.startSpin = {180, 540};
    c.gravity = 1;
    c.fadeOut = false;
    c.mesh = primitives::cylinder(0.5f, 0.16f, 10);
    c.material = Material::create(Color::hex(0xffc531), "Coin");
}

// Rows of blocks across the view behind the column, each row as wide as the picture there, so
// that they are all in the frustum.
void addBenchmarkBlocks(Scene& s, int count, const std::shared_ptr<Mesh>& block, const std::shared_ptr<Material>& mat) {
    // The camera's place on the ground plane; y is not used.
    const Vec3 eye{4, 0, -15.7f};
    // Slopes, not angles: sideways distance per unit of depth, for the middle of the view and for
    // half its width.
    const float heading = std::tan(-13.5f * kDeg2Rad), halfWidth = std::tan(17 * kDeg2Rad), spacing = 2.4f;
    int placed = 0;
    // A count of zero places nothing. Otherwise each row takes at least one block, because its
    // reach is positive, so the loop ends.
    for (float z = 14; placed < count; z += spacing) {
        // For the first row, z = 14 lies 29.7 ahead, so the middle is x = -3.1 and the reach 9.1.
        // At a spacing of 2.4 that holds 8 blocks, and rows grow wider with distance.
        float ahead = z - eye.z, middle = eye.x + ahead * heading, reach = ahead * halfWidth;
        for (float x = middle - reach; x <= middle + reach && placed < count; x += spacing, ++placed) {
            Vec3 size{1, 0.4f + float(placed % 5) * 0.3f, 1};
            // Five heights in turn, scaling a mesh 0.4 high. Half the scaled height is size.y *
            // 0.2, which puts the underside on the ground: for placed = 2 the block is 0.4 high
            // with its centre at 0.2.
            GameObject& go = addMesh(s, "Block", block, mat, {x, size.y * 0.2f, z}, size);
            go.getComponent<MeshRenderer>()->tint = kPalette[placed % kPaletteSize];
        }
    }
}

} // namespace

// Replaces any earlier hook; an empty function turns it off.
void setUiHook(std::function<void(Scene&)> hook) { uiHook() = std::move(hook); }

void build(Scene& s, const LookdevOptions& options) {
    RenderSettings& rs = RenderSystem::of(s).settings();
    rs.skyTop = Color::hex(0x49b8f5);
    rs.skyBottom = Color::hex(0xfde2d0);
    // Equal colours let the distant ground melt into the sky at the horizon. skyBottom must be set
    // before this line.
    rs.fogColor = rs.skyBottom;
    rs.fog = true;
    rs.fogStart = 25;
    rs.fogEnd = 150;
    rs.ambient = Color(0.62f, 0.62f, 0.7f);
    addCameraAndLight(s);
    addGround(s);
    auto block = primitives::box({2, 0.4f, 2});
    auto blockMat = Material::create(Color::white(), "Block");
    addColumn(s, block, blockMat);
    addScenery(s);
    addBallAndTrail(s);
    addParticles(s);
    addBenchmarkBlocks(s, options.extraBlocks, block, blockMat);
    if (uiHook()) uiHook()(s);
}

void registerScene(SceneManager& scenes, LookdevOptions options) {
    // The options are captured by value because the builder runs after this call has returned.
    scenes.registerScene(kSceneName, [options](Scene& s) { build(s, options); });
}

} // namespace bb::lookdev
