// Level templates. Sizes (at template scale) follow the level frame: an ordinary block is
// 5 x 1 x 5 (a 2 x 0.4 x 2 box at scale 2.5) with its front at z = 3.5 on the column at z = 6;
// metal and deadly blocks are 6 deep; a crate is a 5-unit cube standing on its origin; a
// drop-tower piece is 1 tall. What the stick strikes is told by the tag of the collider's object.
#include "game/objects/generate_plants.h"
#include "game/objects/level_templates.h"

#include <cmath>
#include <functional>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/camera/camera_states.h"
#include "game/objects/chest.h"
#include "game/objects/home_tower_model.h"
#include "game/objects/block_behaviour.h"
#include "game/objects/bonus_block.h"
#include "game/objects/branch_behaviour.h"
#include "game/objects/checkpoint_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/level_looks.h"
#include "game/objects/move_block.h"
#include "game/objects/object_animations.h"
#include "game/objects/object_hooks.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"
#include "game/objects/target_script.h"
#include "game/objects/tree_log.h"
#include "game/objects/wall_behaviour.h"
#include "game/objects/wheel_pie.h"
#include "game/rules/tags.h"

namespace bb {

namespace {

using Wire = std::function<void(GameObject&)>;
constexpr const char* kUntagged = GameObject::kUntagged;

struct Look {
    const char* name;
    const char* tag = kUntagged;
    Vec3 scale = Vec3::one();
    int layer = 0;
    std::optional<LevelLook> look = std::nullopt;
};

Template make(const Look& look, Wire wire = {}) {
    return {look.name, [look, wire](Scene& s) -> GameObject& {
                GameObject& go = s.createObject(look.name);
                go.setTag(look.tag);
                go.setLayer(look.layer);
                go.transform().setLocalScale(look.scale);
                if (look.look) draw(go, *look.look);
                if (wire) wire(go);
                return go;
            }};
}

GameObject& child(GameObject& parent, const char* name, const char* tag = kUntagged) {
    GameObject& c = parent.scene().createObject(name, &parent.transform());
    c.setTag(tag);
    c.setLayer(parent.layer());
    return c;
}

// A path draws its pieces through combined meshes (PieceMeshes), so a piece's own renderer
// starts switched off: switching thousands on and then off again slowed every path's build.
void drawnByItsPath(GameObject& go) { go.getComponent<MeshRenderer>()->setEnabled(false); }

template <class T> Wire with() {
    return [](GameObject& go) { go.addComponent<T>(); };
}

constexpr int kIgnore = level_templates::kIgnorePokeLayer;
constexpr Vec3 kBlockScale{2.5f, 2.5f, 2.5f};
constexpr Vec3 kMetalScale{3, 2.5f, 3};
// One unit of height per 2.5 of y scale, two units of depth per unit of z scale.
constexpr Vec3 kBlockBox{2, 0.4f, 2};

// A closed prism around `axis` (1: y, 2: z) with elliptic radii `rx`, `ry` across it.
MeshCollider& addPrism(GameObject& go, float rx, float ry, float halfLength, int axis) {
    constexpr int kSides = 24;
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    auto at = [&](float a, float along) {
        float u = rx * std::cos(a), w = ry * std::sin(a);
        return axis == 1 ? Vec3{u, along, w} : Vec3{u, w, along};
    };
    for (int i = 0; i < kSides; ++i) {
        float a = 2 * kPi * float(i) / kSides;
        v.push_back(at(a, -halfLength));
        v.push_back(at(a, halfLength));
    }
    Vec3 end = axis == 1 ? Vec3{0, halfLength, 0} : Vec3{0, 0, halfLength};
    v.push_back(-end);
    v.push_back(end);
    uint32_t lo = uint32_t(2 * kSides), hi = lo + 1;
    for (uint32_t i = 0; i < uint32_t(kSides); ++i) {
        uint32_t a = 2 * i, b = 2 * ((i + 1) % kSides);
        idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1, lo, b, a, hi, a + 1, b + 1});
    }
    return go.addComponent<MeshCollider>(std::move(v), std::move(idx));
}

Rigidbody& addBody(GameObject& go, bool kinematic) {
    auto& rb = go.addComponent<Rigidbody>();
    rb.setIsKinematic(kinematic);
    return rb;
}

// The three ways a block of `size` breaks: in halves across, in thirds across, in quarters.
// Each piece is a resting body until the block breaks.
void addPieceSets(GameObject& go, BlockBehaviour& block, Vec3 size, LevelLook look) {
    std::vector<Ref<GameObject>>* sets[] = {&block.pieces1, &block.pieces2, &block.pieces3};
    const int across[] = {2, 3, 2}, deep[] = {1, 1, 2};
    for (int s = 0; s < 3; ++s) {
        Vec3 piece{size.x / float(across[s]), size.y, size.z / float(deep[s])};
        for (int i = 0; i < across[s]; ++i)
            for (int k = 0; k < deep[s]; ++k) {
                GameObject& p = child(go, "piece");
                useDebrisLayer(p);
                p.transform().setLocalPosition(
                    {(float(i) + 0.5f) * piece.x - size.x / 2, 0, (float(k) + 0.5f) * piece.z - size.z / 2});
                p.addComponent<BoxCollider>(piece);
                drawPiece(p, look, piece * 0.96f);
                addBody(p, true);
                p.setActive(false);
                sets[s]->emplace_back(&p);
            }
    }
}

void addBlock(GameObject& go) {
    auto& block = go.addComponent<BlockBehaviour>();
    // The collider sits two levels down, so a poke parents the ball to the block itself
    // (which may ride a mover or a falling tower).
    GameObject& parts = child(go, "parts");
    GameObject& cube = child(parts, "cube", tags::good);
    cube.addComponent<BoxCollider>(kBlockBox);
    draw(cube, LevelLook::Block);
    block.cube = &cube;
    block.parts = &parts.transform();
    addPieceSets(parts, block, kBlockBox, LevelLook::Block);
}

void addDestructable(GameObject& go) {
    auto& block = go.addComponent<BlockBehaviour>();
    GameObject& cube = child(go, "cube");
    draw(cube, LevelLook::Destructable);
    block.cube = &cube;
    addPieceSets(go, block, {5, 1, 0.3f}, LevelLook::Destructable);
}

void addTarget(GameObject& go) {
    go.addComponent<TargetScript>();
    // Bands stacked on the face: the height of the ball picks the grade.
    const float y[] = {0, 0.275f, -0.275f, 0.525f, -0.525f};
    const float h[] = {0.3f, 0.25f, 0.25f, 0.25f, 0.25f};
    const char* grades[] = {tags::perfect, tags::great, tags::great, tags::good, tags::good};
    for (int i = 0; i < 5; ++i) {
        GameObject& band = child(go, grades[i], grades[i]);
        band.transform().setLocalPosition({0, y[i], 0});
        band.addComponent<BoxCollider>(Vec3{2.5f, h[i], 0.1f});
    }
    // The bull's-eye: red and white discs, the smallest nearest the ball.
    for (int i = 0; i < 3; ++i) {
        GameObject& disc = child(go, "disc");
        disc.transform().setLocalPosition({0, 0, -0.05f * float(i + 1)});
        draw(disc, LevelLook(int(LevelLook::TargetDisc0) + i));
    }
}

void addCrate(GameObject& go) {
    auto& crate = go.addComponent<CrateBehaviour>();
    // Like the tower it carries, a crate comes straight down its column when one under it breaks:
    // landing on the next crate must not shove it back or turn it out of the stick's reach.
    addBody(go, false).setConstraints(Freeze::Rotation | Freeze::PositionX | Freeze::PositionZ);
    // The whole crate's origin is its centre, where its pieces burst from.
    GameObject& whole = child(go, "crateWhole", tags::crate);
    whole.transform().setLocalPosition({0, kCrateSize / 2, 0});
    whole.addComponent<BoxCollider>(Vec3::one() * kCrateSize);
    draw(whole, LevelLook::CrateWhole);
    crate.crateWhole = &whole;
    GameObject& pieces = child(go, "cratePieces");
    // Eight chunks, one per corner, that burst out from the middle every way.
    for (int i = 0; i < 8; ++i) {
        GameObject& piece = child(pieces, "piece");
        useDebrisLayer(piece);
        piece.transform().setLocalPosition(
            {i & 1 ? 1.25f : -1.25f, i & 2 ? 3.75f : 1.25f, i & 4 ? 1.25f : -1.25f});
        piece.addComponent<BoxCollider>(Vec3{2.5f, 2.5f, 2.5f});
        draw(piece, LevelLook::CratePiece);
        addBody(piece, false);
    }
    pieces.setActive(false);
    crate.cratePieces = &pieces;
}

// The wheel's face toward the ball, in eight slices of alternating colours, so its turning shows.
// The dark slices carry white numbers, two light ones the red jackpot "J", so every label reads.
void addSlices(GameObject& wheel, float rx, float ry, float halfDepth, Color a, Color b) {
    static constexpr int kValues[8] = {100, 10, 0, 25, 100, 50, 0, 5};
    GameObject& face = child(wheel, "face");
    face.transform().setLocalPosition({0, 0, -halfDepth - 0.01f});
    face.transform().setLocalScale({rx / ry, 1, 1});
    static const auto paintTemplate = Material::create(Color::white(), "wheel slice");
    for (int i = 0; i < 8; ++i) {
        GameObject& sliceObject = child(face, "slice");
        auto& slice = sliceObject.addComponent<WheelPie>();
        slice.templateMaterial = paintTemplate;
        slice.textMesh = &child(sliceObject, "textMesh");
        slice.Generate(45.0f * float(i), 45.0f * float(i + 1), kValues[i], i % 2 ? b : a, ry - 0.05f);
    }
}

constexpr float kWheelRadius = 3; // before the builder's scale

Wire wheel(float rx, float ry, float halfDepth, bool tricky) {
    return [=](GameObject& go) {
        go.addComponent<RotateBehaviour>().tricky = tricky;
        addPrism(go, rx, ry, halfDepth, 2);
        addBody(go, true);
        Color light = tricky ? Color::rgb8(255, 200, 40) : Color::rgb8(255, 240, 230);
        Color deep = tricky ? Color::rgb8(40, 40, 48) : Color::rgb8(230, 40, 40);
        addSlices(go, rx, ry, halfDepth, light, deep);
    };
}

// A dry crack: a sharp burst of noise over a low knock, short enough to sit under the ball's sounds.
std::shared_ptr<AudioClip> crackClip() {
    static const std::shared_ptr<AudioClip> clip = [] {
        Tone snap{.wave = Wave::Noise, .held = 0.03f, .volume = 0.8f, .envelope = {0.001f, 0.05f, 0.1f, 0.08f},
                  .lowPassStartHz = 7000, .lowPassEndHz = 1500, .seed = 7};
        Tone knock{.wave = Wave::Triangle, .startHz = 220, .endHz = 90, .held = 0.04f, .volume = 0.5f,
                   .envelope = {0.001f, 0.06f, 0.0f, 0.05f}};
        return Synth().add(snap).add(knock).build("crack");
    }();
    return clip;
}

// The whole form and the chips it bursts into: boxes of `chip` size at the given spots,
// resting and hidden until the burst.
void addBreakable(GameObject& go, LevelLook look, Vec3 chip, const std::vector<Vec3>& spots) {
    auto& breakable = go.addComponent<BreakableTreeLog>();
    GameObject& normal = child(go, "normal");
    draw(normal, look);
    breakable.normalMesh = &normal;
    GameObject& broken = child(go, "broken");
    for (Vec3 at : spots) {
        GameObject& piece = child(broken, "chip");
        useDebrisLayer(piece);
        piece.transform().setLocalPosition(at);
        piece.addComponent<BoxCollider>(chip);
        drawPiece(piece, look, chip);
        piece.addComponent<Rigidbody>();
    }
    breakable.breakableMesh = &broken;
    auto& sound = go.addComponent<AudioSource>();
    sound.clip = crackClip();
    breakable.crack = &sound;
}

Wire treeLog(Resources& resources) {
    return [&resources](GameObject& go) {
        // Eight wedges round the trunk, as it splits along its grain.
        std::vector<Vec3> spots;
        for (int i = 0; i < 8; ++i) {
            float a = 2 * kPi * (float(i) + 0.5f) / 8;
            spots.push_back({1.6f * std::cos(a), 0, 1.6f * std::sin(a)});
        }
        addBreakable(go, LevelLook::TreeLog, {1.6f, 0.9f, 1.6f}, spots);
        go.addComponent<TreeLog>().treeBranchTemplate = resources.findTemplate(level_templates::path("treeBranch"));
        addPrism(go, 2.5f, 2.5f, 0.5f, 1);
        addBody(go, true);
    };
}

// A branch: the trigger and the blade, sized to world units on the branch's first frame.
void addTreeBranch(GameObject& go) {
    go.addComponent<TreeBranch>();
    go.addComponent<BoxCollider>(tree_branch::kBlade).setIsTrigger(true);
    const float third = tree_branch::kBlade.z / 3;
    addBreakable(go, LevelLook::TreeBranch, {0.4f, 1.1f, third * 0.95f}, {{0, 0, -third}, {0, 0, 0}, {0, 0, third}});
}

void addCoin(GameObject& go) {
    go.addComponent<CoinBehaviour>();
    // Reaches a ball 1.5 behind the coin.
    go.addComponent<SphereCollider>(1.0f).setIsTrigger(true);
    addBurst(go, "sparkle", Color::rgb8(255, 236, 120), Color::rgb8(255, 180, 40), 24);
}

void addCheckpoint(GameObject& go) {
    auto& checkpoint = go.addComponent<CheckpointBehaviour>();
    GameObject& plat = child(go, "plat");
    draw(plat, LevelLook::CheckpointPlatform);
    GameObject& line = child(go, "dottedLine");
    line.transform().setLocalPosition({0, 0.15f, -2.7f});
    draw(line, LevelLook::CheckpointLine);
    checkpoint.plat = &plat;
    checkpoint.dottedLine = &line;
    go.addComponent<Animator>(checkpointController());
}

void addSlidingRing(GameObject& go, const Template* burst) {
    go.addComponent<RingBehaviour>().ringPS = burst;
    go.addComponent<Animator>(slidingRingController());
}

// The spinning ring circles the column; its pieces lie where the ring is drawn, hidden until the
// ball passes through an opening.
void addSpinningRing(GameObject& go) {
    constexpr float kRadius = 5;
    const Vec3 piece{1.35f, 0.5f, 0.5f};
    auto& ring = go.addComponent<RingRotateBehaviour>();
    std::vector<std::pair<Vec3, Quat>> poses;
    for (const RingRotateBehaviour::Segment& s : ring.segments(kRadius)) {
        poses.emplace_back(s.position, s.rotation);
        GameObject& p = child(go, "piece");
        useDebrisLayer(p);
        p.transform().setLocalPosition(s.position);
        p.transform().setLocalRotation(s.rotation);
        p.addComponent<BoxCollider>(piece);
        drawPiece(p, LevelLook::SpinningRing, piece);
        addBody(p, false);
        p.setActive(false);
        ring.pieces.emplace_back(&p);
    }
    drawBoxes(go, LevelLook::SpinningRing, piece, poses);
}

void addKey(GameObject& go) {
    go.addComponent<puzzle::Key>();
    go.addComponent<SphereCollider>(1.1f).setIsTrigger(true);
    addBurst(go, "sparkle", Color::rgb8(255, 236, 120), Color::white(), 30);
}

// The two door leaves hang on hinges at the gate's outer edges and meet in the middle.
void addGate(GameObject& go) {
    auto& gate = go.addComponent<puzzle::Gate>();
    for (float side : {-1.0f, 1.0f}) {
        GameObject& hinge = child(go, "door");
        hinge.transform().setLocalPosition({side * 2.5f, 0, 0});
        GameObject& leaf = child(hinge, "leaf");
        leaf.transform().setLocalPosition({-side * 1.25f, 0, 0});
        draw(leaf, LevelLook::GateDoor);
        gate.doors.emplace_back(&hinge);
    }
}

void addLock(GameObject& go) {
    auto& lock = go.addComponent<puzzle::Lock>();
    go.addComponent<BoxCollider>(Vec3{1.8f, 1.8f, 0.4f});
    GameObject& padlock = child(go, "padlock");
    draw(padlock, LevelLook::Lock);
    lock.lockObj = &padlock;
    GameObject& spark = child(go, "spark");
    addBurst(spark, Color::rgb8(255, 236, 120), Color::rgb8(255, 140, 40), 40).startSpeed = {5, 10};
    lock.spark = &spark;
}

// A short-lived puff where a ring was cleared.
void addRingBurst(GameObject& go) {
    addBurst(go, Color::rgb8(255, 150, 200), Color::white(), 36).playOnAwake = true;
    go.scene().destroy(go, 1.5f);
}

// A plain box collider of `size`.
Wire solid(Vec3 size) {
    return [size](GameObject& go) { go.addComponent<BoxCollider>(size); };
}

// The structure: blocks, metal, walls, towers, the home towers, the road and the goal.
void registerBlocks(Resources& r) {
    using level_templates::path;
    using L = LevelLook;
    const Vec3 one = Vec3::one();
    for (int i = 0; i < level_templates::kBlockVariants; ++i)
        r.addTemplate(path("block" + std::to_string(i)), make({"Block", kUntagged, kBlockScale}, addBlock));
    r.addTemplate(path("metal"), make({"Metal", tags::metal, kMetalScale, 0, L::Metal}, solid(kBlockBox)));
    r.addTemplate(path("deathMetal"),
                  make({"DeathMetal", tags::death, kMetalScale, 0, L::DeathMetal}, solid(kBlockBox)));
    r.addTemplate(path("destructable"), make({"Destructable", kUntagged, one, kIgnore}, addDestructable));
    r.addTemplate(path("movingBlock"), make({"MovingBlock"}, [](GameObject& go) {
                      go.addComponent<MoveBlock>();
                      addBody(go, true);
                  }));
    // One unit tall at the builder's y scale of 3.
    r.addTemplate(path("wallTemplate"), make({"Wall", tags::wall, one, 0, L::Wall}, [](GameObject& go) {
                      go.addComponent<BoxCollider>(Vec3{1, 1.0f / 3, 1});
                      go.addComponent<WallBehaviour>();
                  }));
    // A tower drops straight down its column as the crates under it break: it neither tips
    // over nor drifts off the column.
    r.addTemplate(path("dropTowerTemplate"), make({"DropTower"}, [](GameObject& go) {
                      go.addComponent<DropTower>();
                      addBody(go, false).setConstraints(Freeze::Rotation | Freeze::PositionX | Freeze::PositionZ);
                  }));
    r.addTemplate(path("homeTowerTemplate"), homeTowerTemplate(true));
    r.addTemplate(path("homeTowerTemplateShorter"), homeTowerTemplate(false));
    r.addTemplate(path("goalCube"), make({"GoalCube", kUntagged, one, 0, L::GoalCube}, [](GameObject& go) {
                      go.addComponent<BoxCollider>(Vec3{5, 0.1f, 5});
                      addMeadow(go);
                  }));
    r.addTemplate(path("roadSegment"), make({"RoadSegment", kUntagged, one, kIgnore, L::Road}, drawnByItsPath));
    r.addTemplate(path("towerSegment"), make({"TowerSegment", kUntagged, one, 0, L::TowerPiece}, [](GameObject& go) {
                      drawnByItsPath(go);
                      go.addComponent<MeshCollider>();
                  }));
}

// What the ball scores on or collects: coins, targets, checkpoints, the bonus block, chests, crates.
void registerRewards(Resources& r) {
    using level_templates::path;
    using L = LevelLook;
    const Vec3 one = Vec3::one();
    for (int i = 0; i < level_templates::kCoinTiers; ++i)
        r.addTemplate(path("coin" + std::to_string(i)),
                      make({"Coin", kUntagged, one, kIgnore, L(int(L::Coin0) + i)}, addCoin));
    r.addTemplate(path("target"), make({"Target"}, addTarget));
    r.addTemplate(path("checkpoint"), make({"Checkpoint", kUntagged, one, kIgnore}, addCheckpoint));
    r.addTemplate(path("bonusBlockTemplate"), make({"BonusBlock"}, buildBonusBlock));
    registerChestTemplates(r, path("chestTemplate"), path("chestCoinTemplate"));
    // The ring above the path's start: once the ball rises through it, the ball rides the path.
    r.addTemplate(path("checkpointTorusTemplate"),
                  make({"CheckpointTorus", kUntagged, one, kIgnore, L::CheckpointTorus}, [](GameObject& go) {
                      go.addComponent<Animator>(ringController(true));
                  }));
    r.addTemplate(path("crateTemplate"), make({"Crate"}, addCrate));
}

// What stands in the ball's way: wheels, rings, the key with its gate and lock, trees and branches.
void registerObstacles(Resources& r) {
    using level_templates::path;
    using L = LevelLook;
    const Vec3 one = Vec3::one();
    // Wheels stand at z = 5.4 scaled (s, s, 2), ovals (s, s, 1): their faces come to about z = 3.8,
    // inside the stick's reach. A wheel of size 2 is 12 across: the levels that set two of them
    // 11 apart, either side of the column, rely on each reaching past the column's middle.
    r.addTemplate(path("wheelTemplate"),
                  make({"Wheel", tags::wheel, one, 0, L::Wheel}, wheel(kWheelRadius, kWheelRadius, 0.8f, false)));
    r.addTemplate(path("ovalWheelTemplate"),
                  make({"OvalWheel", tags::wheel, one, 0, L::OvalWheel}, wheel(3.5f, 2.5f, 1.6f, false)));
    r.addTemplate(path("trickyWheelTemplate"),
                  make({"TrickyWheel", tags::wheel, one, 0, L::TrickyWheel},
                       wheel(kWheelRadius, kWheelRadius, 0.8f, true)));
    r.addTemplate(path("ringPS"), make({"RingBurst"}, addRingBurst));
    r.addTemplate(path("ringTemplate"),
                  make({"Ring", kUntagged, one, kIgnore, L::SlidingRing}, [&r](GameObject& go) {
                      addSlidingRing(go, r.findTemplate(level_templates::path("ringPS")));
                  }));
    r.addTemplate(path("ringRotateTemplate"),
                  make({"RingRotate", kUntagged, one, kIgnore}, addSpinningRing));
    r.addTemplate(path("keyTemplate"), make({"Key", kUntagged, one, kIgnore, L::Key}, addKey));
    r.addTemplate(path("gateTemplate"), make({"Gate", kUntagged, one, kIgnore}, addGate));
    r.addTemplate(path("lockTemplate"), make({"Lock"}, addLock));
    r.addTemplate(path("treeBranch"), make({"TreeBranch", tags::death}, addTreeBranch));
    r.addTemplate(path("rotTreeTrapTemplate"), make({"TreeLog", tags::treeBranch}, treeLog(r)));
    r.addTemplate(path("branch0"), make({"Branch", kUntagged, one, 0, L::Branch}, with<BranchBehaviour>()));
    r.addTemplate(path("branch1"),
                  make({"WhiteBranch", kUntagged, one, 0, L::Branch}, with<BranchBehaviour>()));
}

} // namespace

void dressFinishLine(GameObject& go) {
    go.addComponent<FinishLineBehaviour>();
    GameObject& line = child(go, "line");
    draw(line, LevelLook::CheckpointLine);
}

void registerLevelTemplates(Resources& r) {
    registerBlocks(r);
    registerRewards(r);
    registerObstacles(r);
}

} // namespace bb
