#include "game/scenes/ball_icon.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/ball/ball_setup.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"

namespace bb {

namespace {

// The block the stick pokes: one piece of the column's face, in the first world's colours.
void addBlock(Scene& s) {
    GameObject& go = s.createObject("Block");
    go.transform().setPosition({0, 1.5f, 6});
    go.transform().setLocalScale({5, 3, 5});
    go.addComponent<MeshRenderer>(primitives::box(), Material::create(Color::hex(0xd99a5b), "block"));
    go.addComponent<BoxCollider>();
}

void build(Scene& s) {
    s.system<BallStage>();
    RenderSettings& rs = RenderSystem::of(s).settings();
    rs.fog = false;
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({35, -50, 0});
    sun.addComponent<Light>();
    addBlock(s);
    // From the side and a little below, so the stick reads as a line from the ball to the block.
    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({-4.4f, 2.1f, -0.6f});
    cam.transform().setEulerAngles({12, 50, 0});
    cam.addComponent<Camera>();
    BallSetup setup;
    setup.theme.ballColor = Color::hex(0x3fb7ff);
    setup.theme.strokeColor = Color::hex(0xffffff);
    SetupBall(s, plainBallTemplate(), setup, nullptr, &cam.transform());
}

} // namespace

void registerBallIcon(SceneManager& scenes) { scenes.registerScene(kBallIconScene, build); }

} // namespace bb
