/*
 * Supplies the meshes and materials that level objects are drawn with. A table built once maps
 * each look to a mesh and its materials, and the draw functions attach a renderer that points at
 * these shared resources. Shapes that depend on a size or a set of poses are made on request and
 * take only their materials from the table. Edge bevelling works on a renderer that is already in
 * place, so it has to follow one of the draw calls. Particle bursts are set up here too, but wait
 * for someone to play them.
 */
#include "game/objects/level_looks.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <tuple>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

namespace {

// `mesh` turned a quarter about x, so its round axis points at the ball, then stretched.
std::shared_ptr<Mesh> facingBall(std::shared_ptr<Mesh> mesh, Vec3 stretch = Vec3::one()) {
    // The turn sends y to z, so a cylinder's axis (0, 1, 0) becomes (0, 0, 1); the stretch applies
    // to the turned axes. The mesh is edited in place, so pass one that nothing else uses yet.
    for (Vec3& p : mesh->positions) p = Vec3{p.x * stretch.x, -p.z * stretch.y, p.y * stretch.z};
    // Normals are divided by the stretch, not multiplied, to stay perpendicular to the surface.
    // For the oval wheel, 1.4 times wider in x, they lean more toward y.
    for (Vec3& n : mesh->normals) n = Vec3{n.x / stretch.x, -n.z / stretch.y, n.y / stretch.z}.normalized();
    mesh->version++;
    mesh->recalculateBounds();
    return mesh;
}

struct Part {
    std::shared_ptr<Mesh> mesh;
    Vec3 at;
};

// Parts joined into one mesh; each part is its own sub-mesh when `subMeshes`, for its own material.
std::shared_ptr<Mesh> joined(std::initializer_list<Part> parts, bool subMeshes = false) {
    auto out = Mesh::create();
    for (const Part& p : parts) out->append(*p.mesh, p.at, subMeshes);
    out->recalculateBounds();
    return out;
}

// A key standing upright: a ring to hold it by, the shaft, two teeth.
std::shared_ptr<Mesh> keyMesh() {
    // The parts overlap so that the key looks like one piece. The lower tooth, 0.22 wide and
    // centred at x 0.11, starts at the middle of the shaft and ends at 0.22.
    return joined({{facingBall(primitives::torus(0.26f, 0.09f, 16, 6)), {0, 0.36f, 0}},
                   {primitives::box({0.12f, 0.62f, 0.1f}), {0, -0.17f, 0}},
                   {primitives::box({0.22f, 0.09f, 0.1f}), {0.11f, -0.42f, 0}},
                   {primitives::box({0.16f, 0.09f, 0.1f}), {0.08f, -0.26f, 0}}});
}

// A padlock: the body, and the shackle over it (its own sub-mesh, in steel).
std::shared_ptr<Mesh> padlockMesh() {
    // The order of the parts matters: the table lists gold and then steel, for the body and then
    // the shackle.
    return joined({{primitives::box({1.2f, 0.95f, 0.4f}), {0, -0.2f, 0}},
                   {facingBall(primitives::torus(0.36f, 0.1f, 16, 6)), {0, 0.3f, 0}}},
                  true);
}

std::shared_ptr<Material> paint(Color c, const char* name, bool transparent = false) {
    auto m = Material::create(c, name);
    m->transparent = transparent;
    return m;
}

// A null mesh marks a look whose geometry the caller has to provide; its materials are still
// valid. With several materials, their order follows the sub-meshes.
struct Shown {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
};

// Built on the first call and kept for the rest of the run. Some materials serve several looks, so
// recolouring the building material changes blocks, walls and tower pieces together.
const std::map<LevelLook, Shown>& looks() {
    static const std::map<LevelLook, Shown> table = [] {
        auto white = paint(Color::white(), "white"), dark = paint(Color::rgb8(40, 40, 48), "dark");
        auto red = paint(Color::rgb8(230, 40, 40), "red"), wood = paint(Color::rgb8(120, 72, 36), "wood");
        auto gold = paint(Color::rgb8(255, 200, 40), "gold"), ring = paint(Color::rgb8(255, 96, 160), "ring");
        auto crate = paint(Color::rgb8(196, 140, 76), "crate");
        auto block = primitives::box({2, 0.4f, 2});
        auto coin = facingBall(primitives::cylinder(0.6f, 0.15f, 12));
        auto wheel = facingBall(primitives::cylinder(2.5f, 1.6f, 24));
        std::map<LevelLook, Shown> t = {
            {LevelLook::Block, {block, {buildingMaterial()}}},
            {LevelLook::Metal, {block, {paint(Color::rgb8(170, 176, 186), "metal")}}},
            {LevelLook::DeathMetal, {block, {paint(Color::rgb8(60, 20, 24), "deathMetal")}}},
            {LevelLook::TargetDisc0, {facingBall(primitives::cylinder(0.65f, 0.05f, 16)), {red}}},
            {LevelLook::TargetDisc1, {facingBall(primitives::cylinder(0.45f, 0.05f, 16)), {white}}},
            {LevelLook::TargetDisc2, {facingBall(primitives::cylinder(0.25f, 0.05f, 16)), {red}}},
            {LevelLook::CheckpointPlatform, {primitives::box({5.2f, 0.2f, 5.2f}), {white}}},
            {LevelLook::CheckpointLine, {primitives::quad(1, 0.1f), {white}}},
            {LevelLook::Destructable,
             {primitives::box({5, 1, 0.3f}), {paint(Color(0.75f, 0.9f, 1, 0.45f), "glass", true)}}},
            {LevelLook::Wall, {primitives::box({1, 1.0f / 3, 1}), {buildingMaterial()}}},
            {LevelLook::ChestCoin, {coin, {gold}}},
            {LevelLook::BonusCube, {primitives::box({2, 2, 2}), {white}}},
            {LevelLook::CheckpointTorus, {primitives::torus(2.5f, 0.2f), {ring}}},
            {LevelLook::CrateWhole, {primitives::box(Vec3::one() * kCrateSize), {crate}}},
            {LevelLook::CratePiece, {primitives::box({2.4f, 2.4f, 2.4f}), {crate}}},
            {LevelLook::Wheel, {wheel, {red}}},
            {LevelLook::OvalWheel, {facingBall(primitives::cylinder(2.5f, 3.2f, 24), {1.4f, 1, 1}), {red}}},
            {LevelLook::TrickyWheel, {wheel, {dark}}},
            {LevelLook::SlidingRing, {primitives::torus(1.5f, 0.15f), {ring}}},
            // Drawn in segments around its openings (drawBoxes); only the material is shared.
            {LevelLook::SpinningRing, {nullptr, {ring}}},
            {LevelLook::Key, {keyMesh(), {gold}}},
            // Iron bars, so the gate reads as something that opens, not one more plank.
            {LevelLook::GateDoor,
             {primitives::box({2.5f, 0.3f, 1}), {paint(Color::rgb8(70, 76, 92), "iron")}}},
            {LevelLook::Lock, {padlockMesh(), {gold, paint(Color::rgb8(170, 176, 186), "steel")}}},
            {LevelLook::GoalCube, {primitives::box({5, 0.1f, 5}), {white}}},
            {LevelLook::TreeLog, {primitives::cylinder(2.5f, 1, 12), {wood}}},
            {LevelLook::TreeBranch, {primitives::box({0.4f, 1.2f, 3}), {wood}}},
            // Branches are turned 90 degrees about x, so their length runs along local y.
            {LevelLook::Branch, {primitives::box({2, 0.6f, 0.6f}), {white}}},
            {LevelLook::Blocker, {joined({{primitives::box({2.5f, 1, 2}), {0, 1.0f / 3, 0}}}),
                                  {paint(Color::rgb8(86, 96, 118), "blocker")}}},
            {LevelLook::Road, {nullptr, {white, dark, dark}}},
            {LevelLook::TowerPiece, {nullptr, {buildingMaterial(), dark, buildingMaterial()}}},
        };
        // Each reward tier's coin shows its own metal, from gold up.
        const Color tiers[] = {Color::rgb8(255, 200, 40),  Color::rgb8(200, 210, 220),
                               Color::rgb8(120, 220, 255), Color::rgb8(120, 255, 140),
                               Color::rgb8(255, 120, 220), Color::rgb8(180, 120, 255),
                               Color::rgb8(255, 90, 60),   Color::rgb8(255, 255, 255)};
        // Relies on Coin0 and the seven values after it being consecutive in LevelLook. With i at
        // 2, the third coin gets the light blue (120, 220, 255). All eight share the coin mesh and
        // differ only in material.
        for (int i = 0; i < 8; ++i)
            t[LevelLook(int(LevelLook::Coin0) + i)] = {coin, {paint(tiers[i], "coin")}};
        return t;
    }();
    return table;
}

} // namespace

const std::shared_ptr<Material>& buildingMaterial() {
    static const std::shared_ptr<Material> m = Material::create(Color::rgb8(154, 89, 40), "building");
    return m;
}

// Calling this early moves the cost of building the table away from the first object drawn.
void makeLevelLooks() { looks(); }

// The renderer shares the table's mesh, so editing that mesh's vertices would change each object
// with this look. A look with no entry makes at() throw, and one with a null mesh leaves the
// renderer without geometry.
void draw(GameObject& go, LevelLook look) {
    const Shown& s = looks().at(look);
    auto& r = go.addComponent<MeshRenderer>();
    r.mesh = s.mesh;
    r.materials = s.materials;
}

// Needs a renderer with a mesh and at least one material, and otherwise does nothing. The new mesh
// is a box fitted to the old bounds, so this suits only box-shaped objects. The shared mesh is
// replaced on this renderer, not altered, and materials after the first are dropped.
void bevelEdges(GameObject& go) {
    static const auto edge = paint(Color::rgb8(34, 30, 36), "edge");
    static std::map<std::tuple<float, float, float, float, float, float>, std::shared_ptr<Mesh>> made;
    auto* r = go.getComponent<MeshRenderer>();
    if (!r || !r->mesh || r->materials.empty()) return;
    const Bounds& b = r->mesh->bounds();
    Vec3 size = b.size(), centre = b.center();
    // The centre is part of the key because the cached vertices include that offset; two boxes of
    // equal size but different centres need separate meshes.
    std::shared_ptr<Mesh>& mesh = made[{size.x, size.y, size.z, centre.x, centre.y, centre.z}];
    if (!mesh) {
        // A tenth of the shortest side reads as a bevel on the 1-unit blocks and the tall slabs alike.
        float cut = 0.1f * std::min({size.x, size.y, size.z});
        // A block of 2 by 0.4 by 2 gets a cut of 0.04. Adding the centre afterwards keeps a box
        // that sits off its origin, such as the blocker's, where it was.
        mesh = primitives::chamferedBox(size, cut);
        for (Vec3& p : mesh->positions) p = p + centre;
        mesh->recalculateBounds();
    }
    r->mesh = mesh;
    r->materials = {r->materials.front(), edge};
}

// Ignores the look's own mesh and takes only its materials. Boxes are cached by exact size for the
// whole run, so pieces of equal size share one mesh.
void drawPiece(GameObject& go, LevelLook look, Vec3 size) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Mesh>> boxes;
    std::shared_ptr<Mesh>& mesh = boxes[{size.x, size.y, size.z}];
    if (!mesh) mesh = primitives::box(size);
    auto& r = go.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.materials = looks().at(look).materials;
}

// Builds a new mesh on each call, with no cache, and joins all the boxes under one renderer.
void drawBoxes(GameObject& go, LevelLook look, Vec3 size, const std::vector<std::pair<Vec3, Quat>>& poses) {
    auto one = primitives::box(size);
    auto mesh = Mesh::create();
    for (const auto& [at, turn] : poses) {
        // Each pose starts from a fresh copy, since the loops below overwrite the vertices. A box
        // is turned about its own origin before it is moved; a half turn about z with an offset of
        // (0, 1, 0) takes (1, 0, 0) to (-1, 1, 0). Normals are only turned, as moving a box does
        // not change its directions.
        Mesh part = *one;
        for (Vec3& p : part.positions) p = turn * p + at;
        for (Vec3& n : part.normals) n = turn * n;
        mesh->append(part);
    }
    mesh->recalculateBounds();
    auto& r = go.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.materials = looks().at(look).materials;
}

ParticleSystem& addBurst(GameObject& go, Color a, Color b, int count) {
    auto& ps = go.addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.duration = 0.1f;
    // With no steady rate, the particles come only from the single burst of count at time 0, once
    // play is called.
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = {0.3f, 0.6f};
    ps.startSpeed = {3, 7};
    ps.startSize = {0.1f, 0.25f};
    ps.endSizeScale = 0.2f;
    ps.startColorA = a;
    ps.startColorB = b;
    ps.gravity = 0.5f;
    ps.drag = 2;
    ps.shape = EmitShape::Sphere;
    ps.shapeRadius = 0.3f;
    // One material serves all bursts because the colours are set on the particle system and not on
    // the material.
    static const auto glow = [] {
        auto m = Material::create(Color::white(), "spark");
        m->unlit = true;
        m->additive = true;
        return m;
    }();
    ps.material = glow;
    return ps;
}

// The effect sits on a child of its own, where playBurst finds it when given the parent.
ParticleSystem& addBurst(GameObject& parent, const char* name, Color a, Color b, int count) {
    return addBurst(parent.scene().createObject(name, &parent.transform()), a, b, count);
}

} // namespace bb
