#include "game/objects/ground_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/jump_behaviour.h"
#include "game/levels/level_context.h"
#include "game/objects/worlds/world_kit.h"
#include "game/objects/worlds/world_movers.h"

namespace bb {

namespace {

constexpr const char* kHomeTowerScene = "LV10";

struct Traits {
    bool underwater = false;
    float deathY = -5;
};

Traits traits(Scene& s) {
    const LevelContext& level = LevelContext::of(s);
    return {level.underwater, level.underwaterDeathY};
}

std::shared_ptr<AudioClip> splashClip() {
    static const std::shared_ptr<AudioClip> clip = [] {
        Tone spray{.wave = Wave::Noise,
                   .held = 0.18f,
                   .volume = 0.6f,
                   .envelope = {0.004f, 0.15f, 0.2f, 0.25f},
                   .lowPassStartHz = 5000,
                   .lowPassEndHz = 600};
        Tone plop{.wave = Wave::Sine,
                  .startHz = 520,
                  .endHz = 140,
                  .held = 0.09f,
                  .volume = 0.5f,
                  .envelope = {0.002f, 0.08f, 0.0f, 0.05f}};
        return Synth().add(spray).add(plop).deferred("splash");
    }();
    return clip;
}

// One burst of the splash, rising along the root's up axis however the root was turned.
ParticleSystem& burst(Scene& s, GameObject& root, const char* name, int count, float cone) {
    GameObject& go = s.createObject(name, &root.transform());
    go.transform().setLocalEulerAngles({-90, 0, 0}); // the splash is made turned a quarter about x
    ParticleSystem& p = go.addComponent<ParticleSystem>();
    p.duration = 0.5f;
    p.rateOverTime = 0;
    p.bursts = {{0, count}};
    p.coneAngle = cone;
    p.startColorA = Color::white();
    p.startColorB = Color::hex(0x9fe6ff);
    return p;
}

Template splashTemplate() {
    return {"Splash", [](Scene& s) -> GameObject& {
                GameObject& root = s.createObject("Splash");
                ParticleSystem& spray = burst(s, root, "spray", 40, 25);
                spray.shapeRadius = 0.5f;
                spray.startLifetime = {0.6f, 1.0f};
                spray.startSpeed = {5, 11};
                spray.startSize = {0.25f, 0.6f};
                spray.gravity = 1.4f;
                spray.endSizeScale = 0.5f;
                // Foam thrown out flat around the spot where the ball went in.
                ParticleSystem& foam = burst(s, root, "foam", 24, 85);
                foam.shapeRadius = 0.6f;
                foam.startLifetime = {0.4f, 0.7f};
                foam.startSpeed = {2, 4};
                foam.startSize = {0.6f, 1.1f};
                foam.drag = 2;
                foam.endSizeScale = 1.6f;
                s.destroy(root, 2);
                return root;
            }};
}

Color water(float t) { return worlds::shade(Color::hex(0x2fb8d8), t); }

constexpr float kFloorSide = 800, kFloorDepth = 0.2f;

// Shared by every level's ground.
struct GroundLooks {
    // Faceted in two close greys, which the palette's colour tints.
    std::shared_ptr<Mesh> facets = worlds::sheet(800, 800, 40, Color::white(), Color(0.93f, 0.93f, 0.93f));
    // Rolling near the tower, calm and flat farther out where the fog takes it.
    worlds::Piece near{worlds::sheet(150, 120, 25, water(0.08f), water(-0.04f))};
    worlds::Piece far{worlds::sheet(900, 900, 1, water(0), water(0))};
};

const GroundLooks& groundLooks() {
    static const GroundLooks looks;
    return looks;
}

void addSurfaces(GameObject& root) {
    const GroundLooks& looks = groundLooks();
    Scene& s = root.scene();
    GameObject& solid = s.createObject("surface", &root.transform());
    solid.transform().setLocalPosition({0, ground_template::kSurface, 100});
    solid.addComponent<MeshRenderer>(looks.facets, groundMaterial());
    // The earth holds what falls onto it: a drop tower whose crates and footing are gone comes
    // to rest here, where the ball can still climb it. The ball itself is caught by the line
    // above it (Update), long before it could touch this.
    GameObject& floor = s.createObject("floor", &root.transform());
    floor.transform().setLocalPosition({0, ground_template::kSurface - kFloorDepth / 2, 0});
    floor.addComponent<BoxCollider>(Vec3{kFloorSide, kFloorDepth, kFloorSide});

    GameObject& sea = s.createObject("water", &root.transform());
    sea.transform().setLocalPosition({0, ground_template::kSurface, 0});
    worlds::place(sea, "rolling", looks.near, {-10, 0, 45}).addComponent<WaterWaves>();
    worlds::place(sea, "calm", looks.far, {0, -0.3f, 300});
    sea.setActive(false);
}

} // namespace

Ref<GroundBehaviour> GroundBehaviour::ground;

const std::shared_ptr<Material>& groundMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto ground = Material::create(Color::rgb8(113, 255, 32), "ground");
        ground->vertexColors = true;
        return ground;
    }();
    return m;
}

float GroundBehaviour::height() const { return transform().position().y; }

void GroundBehaviour::setWaterMode(bool on) {
    water = on;
    if (Transform* t = transform().find("surface")) t->gameObject().setActive(!on);
    if (Transform* t = transform().find("water")) t->gameObject().setActive(on);
}

void GroundBehaviour::Awake() {
    ground = this;
    BallScript* ball = BallScript::ball.get();
    if (ball && ball->sphere) {
        prevY = ball->sphere->transform().position().y;
        lastBall_ = ball;
    }
}

void GroundBehaviour::OnDestroy() {
    if (ground.get() == this) ground.reset();
}

void GroundBehaviour::Update() {
    // The ball's states read the ground's height from their stage, which may come after us.
    LevelContext::of(scene()).groundY = height();
    BallScript* ball = BallScript::ball.get();
    Animator* graph = ball ? ball->gameObject().getComponent<Animator>() : nullptr;
    if (!graph || !ball->sphere) return;
    Vec3 body = ball->sphere->transform().position();
    float h = body.y, line = height() + ground_template::kLine;
    // A ball made since the last frame (a new skin, a second chance high up) has not fallen.
    if (lastBall_.get() != ball) {
        lastBall_ = ball;
        prevY = h;
    }
    if (h <= line && prevY > line) crossedGroundLine(*graph, body);
    Traits level = traits(scene());
    if (level.underwater && h <= level.deathY && level.deathY < prevY) deathSequence(*graph);
    prevY = h;
}

void GroundBehaviour::crossedGroundLine(Animator& graph, Vec3 body) {
    bool homeTower = scene().name() == kHomeTowerScene;
    bool underwater = traits(scene()).underwater;
    if (water) {
        if (splash) scene().instantiate(splash, {body.x, height(), body.z}, Quat::euler(90, 0, 0));
        if (auto* audio = gameObject().getComponent<AudioSource>()) audio->play();
    } else if (!homeTower && !underwater) {
        // "ballDead" ends the flight; in an underwater level the ball must fall on to the
        // death line, so the ground line leaves it flying.
        graph.setTrigger(ball_param::ballDead);
    }
    if (underwater) return;
    if (!homeTower) {
        deathSequence(graph);
        return;
    }
    Transform& t = BallScript::ball->transform();
    Vec3 p = t.position();
    t.setPosition({p.x, height() + 0.5f, p.z});
    if (auto* jump = graph.getBehaviour<JumpBehaviour>()) jump->speed = {0, ground_template::kBounceSpeed, 0};
}

void GroundBehaviour::deathSequence(Animator& graph) {
    if (graph.getBool(ball_param::dead)) return; // the ball already died some other way
    graph.setBool(ball_param::dead, true);
    if (BallStage* stage = scene().findSystem<BallStage>()) stage->fail();
}

void registerGroundTemplate(Resources& resources) {
    groundLooks(); // made here, so that the first level does not pay for them
    resources.addTemplate(ground_template::kPath, {"ground", [](Scene& s) -> GameObject& {
                                                       GameObject& go = s.createObject("ground");
                                                       addSurfaces(go);
                                                       go.addComponent<AudioSource>().clip = splashClip();
                                                       go.addComponent<GroundBehaviour>().splash =
                                                           splashTemplate();
                                                       return go;
                                                   }});
}

GameObject* addGround(Scene& scene) {
    const Template* t = scene.engine().resources().findTemplate(ground_template::kPath);
    if (!t) {
        logError(std::string("could not load from resources: ") + ground_template::kPath);
        return nullptr;
    }
    return scene.instantiate(*t, {0, ground_template::kHeight, 0}, Quat::identity());
}

} // namespace bb
