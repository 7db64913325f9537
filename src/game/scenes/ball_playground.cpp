/*
 * Builds a small practice scene out of plain boxes, with its own light, camera, canvas and sounds.
 * The column and goal go into the stage's level data first, then setupBallLevel adds the ball and
 * its feedback, and the stage's two end hooks are set last. Both hooks load the same scene again,
 * so build runs anew for the next attempt.
 */
#include "game/scenes/ball_playground.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/ball_setup.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"
#include "game/rules/tags.h"
#include "game/scenes/ball_level_setup.h"

namespace bb {

namespace {

constexpr int kHeight = 130;
// The goal lies 20 blocks below the top of the column, so there is still something to poke above
// it.
constexpr float kGoal = 110;

// The tag also serves as the object's name. The unit cube is made on the first call and shared by
// all later ones; the scale gives each block its size.
GameObject& block(Scene& s, const char* tag, Vec3 at, Vec3 size, const std::shared_ptr<Material>& m) {
    static auto cube = primitives::box();
    GameObject& go = s.createObject(tag);
    go.setTag(tag);
    go.transform().setPosition(at);
    go.transform().setLocalScale(size);
    go.addComponent<MeshRenderer>(cube, m);
    go.addComponent<BoxCollider>();
    return go;
}

void buildColumn(Scene& s, BallStage& stage) {
    auto light = Material::create(Color::hex(0xf2c38a), "block");
    auto dark = Material::create(Color::hex(0xd99a5b), "block");
    // Block y is centred at y + 0.5, so it fills y to y + 1 and the column starts at 0. At z 6 and
    // 5 deep, its front face is at 3.5.
    for (int y = 0; y < kHeight; ++y)
        stage.level.blocks.emplace_back(
            &block(s, GameObject::kUntagged, {0, y + 0.5f, 6}, {5, 1, 5}, y % 2 ? light : dark));
    auto red = Material::create(Color::hex(0xe8392f), "target");
    auto white = Material::create(Color::hex(0xf6f1e8), "target");
    auto metal = Material::create(Color::hex(0x8d99a6), "metal");
    // Targets sit at 9, 17 and so on up to 121; the next, 129, would reach past the column's top.
    for (float y = 9; y < kHeight - 4; y += 8) {
        // A bull's-eye on the face: the centre band scores most, the outer bands less.
        block(s, tags::perfect, {0, y, 3.45f}, {1.6f, 0.8f, 0.1f}, red);
        // Bands are 0.8 high and 0.8 apart, so they touch without overlapping: the target at 9
        // covers 7 to 11, with the centre band from 8.6 to 9.4.
        block(s, tags::great, {0, y + 0.8f, 3.45f}, {2.4f, 0.8f, 0.1f}, white);
        block(s, tags::great, {0, y - 0.8f, 3.45f}, {2.4f, 0.8f, 0.1f}, white);
        block(s, tags::good, {0, y + 1.6f, 3.45f}, {3.2f, 0.8f, 0.1f}, red);
        block(s, tags::good, {0, y - 1.6f, 3.45f}, {3.2f, 0.8f, 0.1f}, red);
        // This holds at 9, 33, 57, 81 and 105. The plate at 9 is centred on 13 and fills 12 to 14,
        // clear of the targets on both sides, and stands half a unit out from the face.
        if (int(y) % 3 == 0) block(s, tags::metal, {0, y + 4, 4.5f}, {5, 2, 3}, metal);
    }
    GameObject& goal = s.createObject("goal");
    goal.transform().setPosition({0, kGoal, 0});
    stage.level.goal = &goal;
}

void restartSoon(Scene& s) {
    tween::delayedCall(s, 1.5f, [&s] { s.engine().scenes().loadScene(kBallparkScene); });
}

void build(Scene& s) {
    BallStage& stage = s.system<BallStage>();
    RenderSettings& rs = RenderSystem::of(s).settings();
    rs.fogStart = 40;
    rs.fogEnd = 160;
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({40, 30, 0});
    sun.addComponent<Light>();
    buildColumn(s, stage);

    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({4, 4.6f, -15.7f});
    cam.transform().setEulerAngles({5, -13.5f, 0});
    Camera& lens = cam.addComponent<Camera>();
    BallSetup setup;
    setup.theme.ballColor = Color::hex(0x3fb7ff);
    setup.theme.strokeColor = Color::hex(0xffffff);
    // The canvas and the sounds object are created as arguments, in an order C++ leaves open, so
    // neither may depend on the other.
    setupBallLevel(s, plainBallTemplate(), setup, lens, createCanvas(s), s.createObject("sounds").addComponent<AudioSource>());
    stage.levelFailed = [&s] { restartSoon(s); };
    stage.levelCompleted = [&s] { restartSoon(s); };
}

} // namespace

void registerBallPlayground(SceneManager& scenes) { scenes.registerScene(kBallparkScene, build); }

} // namespace bb
