/*
 * Fills the meadow object with ground patches, plant templates and hidden decorations, then picks
 * what to show from the level number. addMeadow attaches GeneratePlants and places the pieces;
 * Start later scatters the plants and turns on the trees, tent or pool of the level's band. The
 * waterfall and balloons are only made and referenced here, and left inactive. Start needs the
 * patches in batch, since without them it returns before scattering or showing anything.
 */
#include "game/objects/generate_plants.h"

#include "engine/anim/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/ball/ball_stage.h"
#include "game/objects/meadow_pieces.h"
#include "game/objects/waterfall_appear.h"
#include "game/objects/worlds/world_kit.h"
#include "game/records/game_data.h"
#include "game/rules/custom_cohort.h"
#include "game/services/quorbit.h"

namespace bb {

namespace {

constexpr int kDefaultGap = 5;
constexpr float kWaterfallDrop = 25; // the fall starts this far above its resting place

// Falls back to a gap of 5 in a scene that has no BallStage.
int levelGap(Scene& scene) {
    const BallStage* stage = scene.findSystem<BallStage>();
    return stage ? stage->decorLevelGap : kDefaultGap;
}

} // namespace

// Band k covers levels from k * gap up to but not including (k + 1) * gap. With gap 5, level 12
// lies in band 2 (10 to 14), which gives the tent and balloons; level 17 lies in band 3, which
// gives the waterfall and, unless levelG is set, the pool. Levels 0 to 4 and 20 onward get none,
// and a gap of 0 matches no band.
GeneratePlants::Bands GeneratePlants::bandsFor(int level, int gap, bool levelG) {
    auto band = [&](int k) { return k * gap <= level && level < (k + 1) * gap; };
    return {band(1), band(2), band(3) && !levelG, band(3), band(2)};
}

void GeneratePlants::Start() {
    const int level = GameData::data.level;
    const int gap = levelGap(scene());
    const bool levelG = isLevelGCohort(Quorbit::GetPlayerCohort());
    // Guards the modulo and batch[0] below; the decorations then keep the active state they were
    // given.
    if (batch.empty()) return;
    scatter(level >= gap && levelG);
    Bands bands = bandsFor(level, gap, levelG);
    for (size_t i = 0; i < trees.size(); ++i) {
        GameObject* tree = trees[i].get();
        if (!tree) continue;
        tree->setActive(bands.trees);
        if (!bands.trees) continue;
        // Trees are dealt round the first three patches, their local positions now read in the
        // patch's space. Tree 4 goes to patch 1 at (0, 0, 14), so its (-12, 0, 10) becomes (-12,
        // 0, 24) within the meadow.
        if (GameObject* patch = batch[i % std::min<size_t>(batch.size(), 3)].get()) tree->transform().setParent(&patch->transform(), false);
        tree->transform().setLocalScale(Vec3::one());
    }
    if (GameObject* t = tent.get()) {
        t->setActive(bands.tent);
        if (bands.tent && batch[0]) {
            t->transform().setParent(&batch[0]->transform(), false);
            t->transform().setLocalScale(Vec3::one());
        }
    }
    if (GameObject* p = pool.get()) p->setActive(bands.pool);
}

// The plants come from a sequence of the meadow's own, seeded by the level, so the meadow looks
// the same every time without drawing from the level's sequence.
void GeneratePlants::scatter(bool keepInMeadow) {
    worlds::Scatter rnd(uint32_t(GameData::data.level) + 7919u);
    const Template* kinds[3] = {grass, flower, flower2};
    for (int i = 0; i < kPlants; ++i) {
        const Template* kind = kinds[rnd.pick(3)];
        GameObject* patch = batch[size_t(rnd.pick(int(batch.size())))].get();
        if (!kind || !*kind || !patch) continue;
        GameObject* plant = scene().instantiate(*kind, &patch->transform());
        if (!plant) continue;
        Transform& t = plant->transform();
        float x = rnd.range(-kSpread, kSpread);
        float z = rnd.range(-kSpread, kSpread);
        t.setLocalPosition({x, 0, z});
        // Done before the scale and turn are set, so those are then relative to the meadow rather
        // than to the patch.
        if (keepInMeadow) t.setParent(&transform(), true);
        float worldX = t.position().x;
        // Tested in world space because x is local to a patch. A hidden plant still draws its
        // scale and turn, so the plants after it do not depend on the lane's width.
        if (worldX > -kLaneHalfWidth && worldX < kLaneHalfWidth) plant->setActive(false);
        float s = rnd.range(2, 3);
        t.setLocalScale({s, s, s});
        t.setLocalEulerAngles({0, rnd.range(0, 360), 0});
    }
}

namespace {

// Finds a template by name and calls make only the first time that name is asked for, so a name
// must go with one piece. The unique_ptr keeps each template's address valid when the vector
// grows, as GeneratePlants holds raw pointers to them. The lambda captures name as a pointer, so
// it must outlive the template, as a string literal does.
const Template& pieceTemplate(const char* name, worlds::Piece (*make)()) {
    static std::vector<std::unique_ptr<Template>> made;
    for (auto& t : made)
        if (t->name == name) return *t;
    worlds::Piece piece = make();
    made.push_back(std::make_unique<Template>(Template{name, [name, piece](Scene& s) -> GameObject& {
                                                           GameObject& go = s.createObject(name);
                                                           go.addComponent<MeshRenderer>(piece.mesh, worlds::kitMaterial(piece.finish));
                                                           return go;
                                                       }}));
    return *made.back();
}

// Balloons of two colour ranges rising from behind the meadow.
void addBalloons(GameObject& root) {
    static const auto mesh = primitives::sphere(0.5f, 10, 7, false);
    static const auto material = Material::create(Color::white(), "balloons");
    const Color colours[][2] = {{Color::hex(0xff4050), Color::hex(0xffd23a)}, {Color::hex(0x3aa0ff), Color::hex(0x6ee06a)}};
    for (int i = 0; i < 2; ++i) {
        GameObject& go = root.scene().createObject("balloons", &root.transform());
        go.transform().setLocalPosition({i ? 6.0f : -6.0f, 0, 10});
        auto& ps = go.addComponent<ParticleSystem>();
        ps.duration = 4;
        ps.rateOverTime = 5;
        ps.bursts = {{0, 12}};
        ps.shape = EmitShape::Sphere;
        ps.shapeRadius = 6;
        ps.startSpeed = {1.5f, 3};
        ps.startLifetime = {6, 9};
        ps.startSize = {1.1f, 1.6f};
        ps.startColorA = colours[i][0];
        ps.startColorB = colours[i][1];
        // Negative, so the balloons are pulled upward instead of falling.
        ps.gravity = -0.12f;
        ps.fadeOut = true;
        ps.mesh = mesh;
        ps.material = material;
    }
}

} // namespace

void addMeadow(GameObject& meadow) {
    Scene& s = meadow.scene();
    auto& plants = meadow.addComponent<GeneratePlants>();
    plants.grass = &pieceTemplate("grass", meadow::grass);
    plants.flower = &pieceTemplate("flower", meadow::flower);
    plants.flower2 = &pieceTemplate("flower2", meadow::flower2);
    const Vec3 patches[] = {{-26, 0, 6}, {0, 0, 14}, {26, 0, 6}};
    for (Vec3 at : patches) plants.batch.emplace_back(&worlds::place(meadow, "patch", meadow::patch(), at));
    // Tree positions are in their patch's space (tree i stands on patch i mod 3).
    const Vec3 trees[] = {{-8, 0, -6}, {-10, 0, -4}, {9, 0, -5}, {4, 0, 8}, {-12, 0, 10}, {12, 0, 12}};
    for (int i = 0; i < 6; ++i) {
        GameObject& tree = worlds::place(meadow, "tree", meadow::tree(i), trees[i], float(i) * 47);
        tree.setActive(false);
        plants.trees.emplace_back(&tree);
    }
    GameObject& tent = worlds::place(meadow, "tent", meadow::tent(), {-7, 0, -4}, 200);
    tent.setActive(false);
    plants.tent = &tent;
    GameObject& pool = worlds::place(meadow, "pool", meadow::pool(), {7, 0.02f, 8});
    pool.setActive(false);
    plants.pool = &pool;
    GameObject& waterfall = worlds::place(meadow, "waterfall", meadow::waterfall(), {0, kWaterfallDrop, 30});
    waterfall.addComponent<Animator>(waterfallController());
    waterfall.setActive(false);
    plants.waterfall = &waterfall;
    GameObject& balloons = s.createObject("balloons", &meadow.transform());
    addBalloons(balloons);
    balloons.setActive(false);
    plants.balloons = &balloons;
}

} // namespace bb
