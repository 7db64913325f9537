/*
 * Builds three particle systems in a scene and plugs two callbacks into the stage, so a landing
 * only has to name an effect and a spot. An effect request moves the matching system there and
 * plays it. A hole request creates new objects each time and attaches them to the struck one.
 */
#include "game/ball/hit_effects.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/procedural_textures.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_stage.h"

namespace bb {

namespace {

ParticleSystem& burst(Scene& scene, const char* name, Color a, Color b, int count, FloatRange speed, float gravity,
                      bool glow) {
    ParticleSystem& ps = scene.createObject(name).addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = 0.1f;
    // With no steady rate, particles come only from the single burst at time 0, and playOnAwake
    // being off leaves the start to playAt.
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = {0.3f, 0.7f};
    ps.startSpeed = speed;
    ps.startSize = {0.12f, 0.3f};
    ps.endSizeScale = 0.3f;
    ps.startColorA = a;
    ps.startColorB = b;
    ps.gravity = gravity;
    ps.drag = 1.5f;
    ps.shape = EmitShape::Sphere;
    ps.shapeRadius = 0.2f;
    auto m = Material::create(Color::white(), name);
    m->unlit = true;
    m->additive = glow;
    m->transparent = !glow;
    if (glow) m->mainTexture = procedural_textures::softDot(32, 0.6f); // sparks glow round; chips stay square
    ps.material = m;
    return ps;
}

void playAt(const Ref<ParticleSystem>& ps, Vec3 at) {
    if (!ps) return;
    ps->transform().setPosition(at);
    ps->play();
}

} // namespace

GameObject& makeHole(Scene& scene, Vec3 at, GameObject& struck) {
    // Mesh and material are static: made on the first call and shared by every later hole.
    static auto disc = primitives::cylinder(0.16f, 0.02f, 10);
    static auto dark = Material::create(Color(0.08f, 0.05f, 0.03f), "hole");
    GameObject& hole = scene.createObject("hole");
    hole.transform().setPosition(at);
    GameObject& mark = scene.createObject("dent", &hole.transform());
    mark.transform().setLocalPosition({0, 0, 0.69f});
    mark.transform().setLocalEulerAngles({90, 0, 0});
    mark.addComponent<MeshRenderer>(disc, dark);
    hole.transform().setParent(&struck.transform());
    return hole;
}

HitEffects installHitEffects(Scene& scene, BallStage& stage) {
    HitEffects fx;
    fx.cubePS = &burst(scene, "cubePS", Color::rgb8(255, 236, 90), Color::rgb8(255, 170, 0), 40, {4, 9}, 0.6f, true);
    fx.hitPS = &burst(scene, "hitPS", Color::rgb8(235, 220, 200), Color::rgb8(150, 120, 90), 14, {2, 5}, 1.0f, false);
    fx.metalPS = &burst(scene, "metalPS", Color::rgb8(255, 255, 255), Color::rgb8(255, 200, 120), 24, {5, 10}, 0.3f, true);
    // Captures fx by value, because the local is gone once this function returns and the stage
    // calls back later.
    stage.effect = [fx](BallEffect e, Vec3 at) {
        switch (e) {
        case BallEffect::Cube: playAt(fx.cubePS, at); break;
        case BallEffect::Hit: playAt(fx.hitPS, at); break;
        case BallEffect::Metal: playAt(fx.metalPS, at); break;
        }
    };
    // Holds the scene by reference, so the scene must outlive every use of this callback.
    stage.hole = [&scene](Vec3 at, GameObject& struck) { makeHole(scene, at, struck); };
    return fx;
}

} // namespace bb
