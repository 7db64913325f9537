/*
 * Moves scenery every frame and sets the fog. Clouds and rotators add a step scaled by the frame
 * time, while swaying props and water are worked out afresh from the rest pose saved in Start and
 * the game clock, so they cannot drift. WorldScript writes the scene's shared render settings:
 * colours and fog start once in Start, the fog end on every Update from the ball's height.
 */
#include "game/objects/worlds/world_movers.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/levels/level_context.h"
#include "game/records/game_data.h"

namespace bb {

namespace {

float frameTime(const Component& c) { return c.engine().time().deltaTime; }
float gameTime(const Component& c) { return float(c.engine().time().time); }

// Uses the engine's Random service if there is one, otherwise a fallback with a fixed seed shared
// by all callers.
int randomInt(Engine& e, int min, int max) {
    static Random own(5);
    Random* r = e.service<Random>();
    return (r ? *r : own).range(min, max);
}

} // namespace

void CloudMovement::Start() { movementSpeed.x = randomInt(engine(), 0, 2) == 0 ? -1.0f : 1.0f; }

void CloudMovement::Update() {
    float z = transform().position().z;
    transform().translate(movementSpeed * (frameTime(*this) * std::max(std::fabs(z) / 100, 0.08f)),
                          Space::World);
}

void Rotator::Update() {
    float dt = frameTime(*this);
    transform().rotate(Vec3::right(), rightSpeed * dt);
    transform().rotate(Vec3::up(), upSpeed * dt);
}

void AutoRotate::Update() { transform().rotate(speed * frameTime(*this)); }

void Sway::Start() {
    rest_ = transform().localEulerAngles();
    Vec3 p = transform().position();
    phase_ = p.x * 0.37f + p.z * 0.23f; // neighbours swing a little out of step
}

// Overwrites the local rotation, so turns made by other code after Start are lost. The x lean has
// half the size and 0.7 of the pace: by default 4 degrees about z every 1.25 s, 2 degrees about x
// about every 1.8 s.
void Sway::Update() {
    float a = 2 * kPi * frequency * gameTime(*this) + phase_;
    transform().setLocalEulerAngles(rest_ +
                                    Vec3{std::sin(a * 0.7f) * degrees * 0.5f, 0, std::sin(a) * degrees});
}

void FollowCamera::LateUpdate() {
    if (Camera* cam = Camera::main()) transform().setPosition(cam->transform().position() + offset);
}

void WaterWaves::Start() {
    auto* r = gameObject().getComponent<MeshRenderer>();
    // Nothing is drawn headless, so the water keeps the shared mesh and never rolls.
    if (!r || !r->mesh || engine().headless()) return;
    // Every water surface rolls on its own copy; the shared mesh stays at rest.
    mesh_ = std::make_shared<Mesh>(*r->mesh);
    r->mesh = mesh_;
    // `rest_`, `phases_` and the mesh's positions run in parallel by index, so the vertex count
    // must not change after this.
    rest_ = mesh_->positions;
    float k = 2 * kPi / length;
    for (Vec3 q : rest_)
        phases_.push_back({std::sin(q.x * k), std::cos(q.x * k), std::sin(q.z * k * 0.7f), std::cos(q.z * k * 0.7f)});
}

void WaterWaves::Update() {
    if (!mesh_) return;
    float t = gameTime(*this) * speed;
    // By the angle sum rules, sin(x k + t) = sin(x k) cos t + cos(x k) sin t, so four sines and
    // cosines per frame serve all vertices.
    float sinT = std::sin(t), cosT = std::cos(t), sinT2 = std::sin(t * 0.8f), cosT2 = std::cos(t * 0.8f);
    std::vector<Vec3>& p = mesh_->positions;
    for (size_t i = 0; i < p.size(); ++i) {
        const Phase& f = phases_[i];
        Vec3 q = rest_[i];
        q.y += height * (f.sinX * cosT + f.cosX * sinT) * (f.cosZ * cosT2 - f.sinZ * sinT2);
        p[i] = q;
    }
    // The mesh is flat: every three vertices are one face with its own normal.
    for (size_t i = 0; i + 2 < p.size(); i += 3) {
        // The cross product follows the winding: for a face wound clockwise seen from above, as
        // sheet makes them, it points up.
        Vec3 n = cross(p[i + 1] - p[i], p[i + 2] - p[i]).normalized();
        mesh_->normals[i] = mesh_->normals[i + 1] = mesh_->normals[i + 2] = n;
    }
    mesh_->markChanged();
}

// The two halves meet at 0.5. With ends 160 and 420, p = 0.25 eases to 0.0625 and gives 176.25; p
// = 0.75 eases to 0.9375 and gives 403.75. Clamping covers a ball below the start or above the
// goal.
float WorldScript::fogEndAt(float p, float end1, float end2) {
    p = clamp01(p);
    float eased = p < 0.5f ? 4 * p * p * p : ((2 * p - 2) * (2 * p - 2) * (2 * p - 2) + 2) / 2;
    return end1 + (end2 - end1) * eased;
}

Color WorldScript::fogColorOver(Color horizon, Color fog) {
    return fog.a > 0 ? lerp(horizon, fog.withAlpha(1), std::min(fog.a, 1.0f)).withAlpha(1) : horizon;
}

void WorldScript::Start() {
    RenderSettings& rs = RenderSystem::of(scene()).settings();
    rs.fog = true;
    // The theme's fog colour wins only when overriding is on and a theme is set.
    Color own = GameData::data.overrideColors && GameData::data.overrideTheme
                    ? GameData::data.overrideTheme->fogColor
                    : fogColor;
    // The horizon takes the fog's colour too, so fogged ground still meets the sky seamlessly.
    rs.fogColor = rs.skyBottom = fogColorOver(rs.skyBottom, own);
    if (Camera* cam = Camera::main()) cam->background = rs.fogColor;
    rs.fogStart = fogStart;
    rs.fogEnd = fogEnd1;
    // Sets the fog end for the ball's actual height at once, replacing the plain `fogEnd1` above.
    Update();
}

void WorldScript::Update() {
    float p = 0;
    LevelContext& level = LevelContext::of(scene());
    if (BallScript* ball = BallScript::ball.get(); ball && level.goal) {
        float goalY = level.goal->transform().position().y;
        if (goalY > 0.5f) p = (ball->transform().position().y - 0.5f) / (goalY - 0.5f);
    }
    RenderSystem::of(scene()).settings().fogEnd = fogEndAt(p, fogEnd1, fogEnd2);
}

} // namespace bb
