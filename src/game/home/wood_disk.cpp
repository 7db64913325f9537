#include "game/home/wood_disk.h"

#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/level_looks.h"
#include "game/objects/object_hooks.h"
#include "game/objects/worlds/world_kit.h"

namespace bb {

namespace {

using worlds::Part;
using namespace wood_disk;
namespace p = primitives;

constexpr int kPlanks = 9;
constexpr float kPlankMass = 0.2f;
constexpr float kPlankWidth = 2 * kRadius / kPlanks;

struct Wood {
    Color plank, band;
};

Wood woodOf(int variant) {
    const Wood woods[] = {{Color::rgb8(196, 140, 82), Color::rgb8(70, 66, 74)},
                          {Color::rgb8(160, 96, 56), Color::rgb8(212, 170, 60)},
                          {Color::rgb8(222, 186, 128), Color::rgb8(120, 64, 40)}};
    return woods[variant % 3];
}

float plankX(int i) { return -kRadius + kPlankWidth * (float(i) + 0.5f); }
float plankLength(int i) {
    float x = std::fabs(plankX(i)) + kPlankWidth / 2 - 0.15f;
    return 2 * std::sqrt(std::max(kRadius * kRadius - x * x, 1.0f));
}

// A plank of the disk, lengthwise along z, alternately a shade lighter.
Part plank(const Wood& w, int i, Vec3 shift = {}, Vec3 turn = {}) {
    Color c = i % 2 ? worlds::shade(w.plank, 0.12f) : w.plank;
    return {p::box({kPlankWidth - 0.06f, kThickness, plankLength(i)}), c, Vec3{plankX(i), 0, 0} + shift, Vec3::one(), turn};
}

// Stage `stage` (0 intact to 2 split) as one mesh: planks on two iron bands, cracks growing
// darker and wider, and at the last split two planks knocked askew.
std::shared_ptr<Mesh> stageMesh(const Wood& w, int stage) {
    std::vector<Part> parts;
    for (int i = 0; i < kPlanks; ++i) {
        bool askew = stage == 2 && (i == 3 || i == 6);
        parts.push_back(plank(w, i, askew ? Vec3{0, -0.25f, 0.3f} : Vec3{}, askew ? Vec3{8, 0, i == 3 ? 6.0f : -5.0f} : Vec3{}));
    }
    for (float z : {-kRadius * 0.45f, kRadius * 0.45f})
        parts.push_back({p::box({2 * kRadius * 0.86f, 0.12f, 0.5f}), w.band, {0, -kThickness / 2 - 0.04f, z}});
    parts.push_back({p::torus(kRadius - 0.1f, 0.16f, 28, 6), w.band, {0, 0, 0}});
    const Color crack = Color::rgb8(48, 28, 18);
    for (int k = 0; k < stage * 3; ++k) {
        float x = plankX((k * 4 + 1) % kPlanks), z = -3 + float(k % 5) * 1.4f;
        parts.push_back({p::box({0.1f, kThickness + 0.04f, 1.6f + 0.3f * float(stage)}), crack, {x + 0.2f, 0, z}, Vec3::one(), {0, 25.0f * float(k % 3) - 25, 0}});
    }
    return worlds::assemble(parts);
}

GameObject& stageObject(Scene& s, Transform& parent, int stage) {
    GameObject& go = s.createObject("stage" + std::to_string(stage), &parent);
    go.setLayer(kDebrisLayer);
    return go;
}

// The last stage: every plank its own body, hanging still until the burst sets it loose.
void looseStage(Scene& s, GameObject& stage, const Wood& w) {
    for (int i = 0; i < kPlanks; ++i) {
        GameObject& piece = s.createObject("plank", &stage.transform());
        piece.transform().setLocalPosition({plankX(i), 0, 0});
        Part pl = plank(w, i);
        pl.position = {};
        piece.addComponent<MeshRenderer>(worlds::assemble({pl}), worlds::kitMaterial(worlds::Finish::Lit));
        piece.addComponent<BoxCollider>(Vec3{kPlankWidth, kThickness, plankLength(i)});
        // Light planks, so the burst throws them well clear of the column. Their stage is
        // hidden until the burst, so they only fall from then on.
        piece.addComponent<Rigidbody>().setMass(kPlankMass);
        useDebrisLayer(piece);
    }
}

GameObject& build(Scene& s, int variant) {
    Wood w = woodOf(variant);
    GameObject& root = s.createObject("WoodDisk");
    root.setLayer(kDebrisLayer); // the stick's ray passes under it
    auto& disk = root.addComponent<WoodDiskController>();
    for (int stage = 0; stage < kStages; ++stage) {
        GameObject& go = stageObject(s, root.transform(), stage);
        if (stage < kStages - 1) go.addComponent<MeshRenderer>(stageMesh(w, stage), worlds::kitMaterial(worlds::Finish::Lit));
        else looseStage(s, go, w);
        go.setActive(stage == 0);
        disk.disks.push_back(&go);
    }
    GameObject& dust = s.createObject("dust", &root.transform());
    dust.transform().setLocalPosition({0, -kThickness, 0});
    ParticleSystem& ps = addBurst(dust, worlds::shade(w.plank, 0.3f), Color::rgb8(240, 226, 200), 40);
    ps.startSpeed = {2, 7};
    ps.gravity = 0.8f;
    ps.shape = EmitShape::Sphere;
    ps.shapeRadius = 2.5f;
    disk.dustParticle = &dust;
    return root;
}

} // namespace

bool WoodDiskController::advance() {
    if (auto* ps = dustParticle ? dustParticle->getComponent<ParticleSystem>() : nullptr) ps->play();
    if (broken()) return false;
    if (GameObject* old = disks[size_t(diskIndex)].get()) old->setActive(false);
    ++diskIndex;
    if (GameObject* next = disks[size_t(diskIndex)].get()) next->setActive(true);
    return broken();
}

void WoodDiskController::burst(float tumble) { startRoutine(burstSoon(tumble)); }

Routine WoodDiskController::burstSoon(float tumble) {
    co_await NextFrame{}; // the planks just shown join the physics world
    GameObject* stage = disks.empty() ? nullptr : disks.back().get();
    if (!stage) co_return;
    Vec3 at = transform().position();
    Random* random = engine().service<Random>();
    std::vector<Transform*> planks(stage->transform().children().begin(), stage->transform().children().end());
    for (Transform* t : planks) {
        auto* body = t->gameObject().getComponent<Rigidbody>();
        if (!body) continue;
        t->setParent(nullptr, true); // loose first: the move out of the disk must not undo the push
        body->addExplosionForce(kBurstForce, at, kBurstRadius);
        Vec3 axis = random ? random->insideUnitSphere() : Vec3{0.3f, 0.8f, 0.5f};
        body->addRelativeTorque(axis * tumble);
        expire(t->gameObject());
    }
}

Template woodDiskTemplate(int variant) {
    return {"WoodDisk", [variant](Scene& s) -> GameObject& { return build(s, variant); }};
}

} // namespace bb
