/*
 * Stacks a level's block sequences upward from a fixed start height, each sequence handing the
 * height it reached to the next, then sets the goal, finish line and chest on top. Blocks hang
 * from the current drop tower, or from the tower itself when there is none, so what stands above a
 * crate run can fall as one. That parent and the previous block carry over between sequences, so
 * build order matters. Random levels are drawn up separately as lists of sequence indices, which
 * building later looks up in the pack.
 */
#include "game/levels/tower.h"

#include <array>
#include <cmath>

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/rules/custom_cohort.h"
#include "game/records/game_data.h"
#include "game/rules/level_rules.h"
#include "game/levels/building.h"
#include "game/levels/level_random.h"
#include "game/levels/path_builder.h"
#include "game/levels/placed_by.h"
#include "game/levels/template_manager.h"
#include "game/objects/block_behaviour.h"
#include "game/objects/branch_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/move_block.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"

namespace bb {

namespace {

constexpr std::array<const char*, 12> kBlockNames = {"BaseBlock", "Metal", "DeathMetal", "Crate",
                                                     "TargetBlock", "Gap", "Checkpoint", "Glass",
                                                     "MovingBase", "Path", "TowerPath", "Blocker"};
constexpr std::array<const char*, 7> kAdOnNames = {"MovingCoin", "Coin", "Wheel", "Target",
                                                   "OvalWheel", "MovingRing", "Ring"};

// The enum value is the index, so the table must keep the enum's order; at() throws for a value
// past its end.
const char* nameOf(BlockType t) { return kBlockNames.at(size_t(t)); }
const char* nameOf(AdOnType t) { return kAdOnNames.at(size_t(t)); }

constexpr float kStartY = -4.5f;

// Types left out, such as crates and checkpoints, keep their width whatever the level scale.
bool widenedByLevelScale(BlockType t) {
    switch (t) {
    case BlockType::BaseBlock:
    case BlockType::Metal:
    case BlockType::DeathMetal:
    case BlockType::Glass:
    case BlockType::MovingBase:
    case BlockType::Blocker: return true;
    default: return false;
    }
}

void setActive(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

void moveTo(const Ref<GameObject>& go, Vec3 p) {
    if (go) go->transform().setPosition(p);
}

// A stack is held still until a crate under it breaks (CrateBehaviour lets go of everything
// above it then): movers, wheels and tower paths beside it must not shove it.
void rest(GameObject& go) {
    if (auto* rb = go.getComponent<Rigidbody>()) rb->setIsKinematic(true);
}

} // namespace

Ref<Tower> Tower::instance;

void Tower::Awake() {
    if (!instance) instance = this;
}

void Tower::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Tests the pointers that building and clean-up dereference without a further check. The goal,
// legs and other object references may be empty and are tested where they are used.
bool Tower::surrounded() const {
    const TowerSurroundings& a = around;
    return a.blocks && a.destructables && a.chestCoins && a.theChest && a.meadow && a.goalY && a.cohort && a.ball;
}

Transform& Tower::holder() { return currentDropTower ? currentDropTower->transform() : transform(); }

// Parents to the tower itself, not to holder(); callers that want the object to ride a drop tower
// reparent it afterwards.
GameObject* Tower::place(const Template* t, std::string_view source, Vec3 pos, Quat rot) {
    if (!t || !*t) {
        logError("could not load from resources: " + std::string(source));
        return nullptr;
    }
    GameObject* go = scene().instantiate(*t, pos, rot, &transform());
    // PlacedBy keeps only a view of the text, so `source` must outlive the object, as a literal
    // does.
    if (go) go->addComponent<PlacedBy>(source);
    return go;
}

// ---- the whole level

void Tower::BuildTower(const Level& chosen) {
    if (!surrounded()) return logError("the tower is not linked to the level's controller; nothing is built");
    if (!pack) return logError("no level pack; the tower is not built");
    TowerSurroundings& g = around;
    // Stored before building starts, because blocks, branches and legs read the level's scale from
    // here.
    level = chosen;
    g.chestCoins->clear();
    g.blocks->clear();
    g.destructables->clear();
    SetupColorTheme();
    nextBranchY = 9;
    // Distance of a branch from the axis before the level scale; its sign flips with each branch
    // placed, so they alternate sides.
    branchx = level.branchType == BranchType::BranchLeaf ? 2.5f : 3;
    float y = kStartY;
    Block* last = nullptr;
    for (int32_t i : level.sequences) {
        // A reference, not a copy: blocks keep pointers to the entries of this list, so the pack
        // must outlive them and its lists must not be reallocated while the tower stands.
        BlockSequence& s = pack->sequenceList.at(size_t(i));
        y = BuildTowerWithSequence(s, y, level.branchType);
        // An empty sequence leaves the earlier block as the last one, so crates followed by empty
        // sequences still count as the top.
        if (!s.blockList.empty()) last = &s.blockList.back();
    }
    // A crate stack always carries something.
    if (last && last->type == BlockType::Crate && !level.sequences.empty())
        y = BuildTowerWithSequence(pack->sequenceList.at(size_t(level.sequences[0])), y, level.branchType);
    towerHeight = y;
    ShowLegs(level.showLegs, y);
    *g.goalY = y;
    moveTo(g.goal, {0, y, 0});
    placeFinishLine(y);
    placeChest(y);
    // Only a falling level keeps its list of blocks past the build.
    if (!level.fallingLevel) g.blocks->clear();
    // The top of the tower must come down with the drop tower that carries it.
    if (currentDropTower)
        for (const Ref<GameObject>& go : {g.goal, *g.theChest, giftPlatform})
            if (go) go->transform().setParent(&currentDropTower->transform());
    // With a gap of 5 this picks levels 4, 9, 14 and so on, the same levels on which
    // placeFinishLine hides the finish line.
    if (GameData::data.level % g.decorLevelGap == g.decorLevelGap - 1)
        if ((*g.meadow = place(goalCube, "goalCube", {0, y + 0.05f, 28.4f})))
            if (g.goal) (*g.meadow)->transform().setParent(&g.goal->transform());
}

void Tower::placeChest(float y) {
    TowerSurroundings& g = around;
    moveTo(giftPlatform, {0, y - 0.5f, 10});
    // Half a unit above the platform, which brings the chest level with the tower's top: for y =
    // 20 the platform is at 19.5 and the chest at 20. Without a platform the same spot is worked
    // out directly.
    Vec3 at = (giftPlatform ? giftPlatform->transform().position() : Vec3{0, y - 0.5f, 10}) + Vec3{0, 0.5f, 0};
    Ref<GameObject>& chest = *g.theChest;
    chest = place(chestTemplate, "chestTemplate", at, Quat::euler(0, 180, 0));
    // Drawn before the odd/even test, so both kinds of level use up the same random draw. Integer
    // division applies: level 23 gives the bounds 5 and 14.
    int count = levelRandom().range(5, GameData::data.level / 5 + 10);
    if (GameData::data.level % 2 == 1) {
        for (int i = 0; i < count && chest; ++i)
            if (GameObject* coin = place(chestCoinTemplate, "chestCoinTemplate", at + Vec3{0, 0.2f, 0})) {
                coin->transform().setParent(&chest->transform());
                g.chestCoins->emplace_back(coin);
            }
        return;
    }
    // Even levels get a chest too, but hidden, so the reference is still set for the reparenting
    // in BuildTower.
    setActive(giftPlatform, false);
    setActive(chest, false);
}

// The finish line, its confetti and the exit portal stand at the goal as on the designed levels,
// riding the top drop tower when there is one; chest levels end at the chest instead.
void Tower::placeFinishLine(float y) {
    TowerSurroundings& g = around;
    // Only the portal this level leaves through is moved; the other is left as it was.
    const Ref<GameObject>& portal = leavesThroughNewPortal(GameData::data.level) ? g.portalNew : g.portal;
    moveTo(g.finishLine, {0, y, 3.4f});
    moveTo(g.confettiCone1, {-2.65f, y + 0.5f, 4});
    moveTo(g.confettiCone2, {2.65f, y + 0.5f, 4});
    moveTo(portal, {0, y, 0});
    bool chestLevel = GameData::data.level % g.decorLevelGap == g.decorLevelGap - 1;
    for (const Ref<GameObject>& go : {g.finishLine, g.confettiCone1, g.confettiCone2}) {
        setActive(go, !chestLevel);
        if (go && currentDropTower) go->transform().setParent(&currentDropTower->transform());
    }
    if (portal && currentDropTower) portal->transform().setParent(&currentDropTower->transform());
}

// ---- one sequence

float Tower::BuildTowerWithSequence(BlockSequence& sequence, float y0, BranchType branchType) {
    // `y` climbs with the blocks while `y0` stays at the sequence's base, which add-on positions
    // are measured from.
    float y = y0;
    for (Block& b : sequence.blockList) {
        // Zero means once. The 1 is written into the pack, so later builds of this sequence see it
        // too.
        if (b.repeatNum == 0) b.repeatNum = 1;
        std::string name = nameOf(b.type);
        GameObject* mover = nullptr;
        // The repeats of a moving block share one mover and use the "BaseBlock" template. Their
        // PlacedBy tag is taken from the type and still reads "MovingBase".
        if (b.type == BlockType::MovingBase) {
            mover = placeMover(b, y);
            name = "BaseBlock";
        }
        // Paths are laid whole by the path builder, not block by block. The height rises by
        // repeatNum even when the scene has no path builder, so whatever follows keeps its place.
        if (b.type == BlockType::Path || b.type == BlockType::TowerPath) {
            if (PathBuilder* pb = PathBuilder::pb.get()) {
                if (b.type == BlockType::Path) {
                    pb->GeneratePath({0, y, 3.5f});
                    pb->CreatePath();
                } else {
                    // For a tower path repeatNum is the length to climb, not a number of copies:
                    // 40 makes one path 40 high.
                    pb->GenerateTowerPath({0, y, 3.5f}, float(b.repeatNum), b.curviness);
                    pb->CreateTower(b.size);
                }
            }
            y += float(b.repeatNum);
            continue;
        }
        for (int k = 0; k < b.repeatNum; ++k) {
            if (b.type == BlockType::Gap) {
                // A gap of 3 raises `y` by 3 and places nothing. previousGameObj stays the block
                // under the gap, so a crate there still links to the block above it.
                y += 1;
                continue;
            }
            GameObject* obj = placeBlock(b, name, y, mover);
            // A block that could not be made adds no height, so the next one takes its place.
            if (!obj) continue;
            // The threshold starts at 9 and moves on by 9 each time, even if the branch itself
            // could not be placed. A base block at 9.5 gets the first branch, and the next waits
            // for a base block at 18 or higher.
            if (branchType != BranchType::None && y >= nextBranchY && b.type == BlockType::BaseBlock) {
                if (GameObject* br = GenerateBranch(branchType, y + 1)) br->transform().setParent(&obj->transform());
                nextBranchY += 9;
            }
            around.blocks->emplace_back(obj);
            obj->setName(name);
            // Set only after placeBlock, which still needs the block below in this field to link
            // crates.
            previousGameObj = obj;
            // Glass takes up no height: the next block is placed at the same `y`.
            y += b.type == BlockType::Glass ? 0 : b.GetHeight();
        }
    }
    // Done last, so the add-ons hang from the drop tower that is current at the end of the
    // sequence.
    placeAdOns(sequence, y0);
    return y;
}

GameObject* Tower::placeMover(const Block& b, float y) {
    if (!movingBlock || !*movingBlock) {
        logError("could not load from resources: movingBlock");
        return nullptr;
    }
    GameObject* mover = scene().instantiate(*movingBlock, &holder());
    if (!mover) return nullptr;
    mover->addComponent<PlacedBy>("movingBlock");
    if (auto* m = mover->getComponent<MoveBlock>()) {
        m->offset = b.timeOffset;
        m->startY = y;
        // The range spans the repeats: a block at 10 repeated 4 times gives a startY of 10 and an
        // endY of 14.
        m->endY = y + float(b.repeatNum);
        m->xOffset = b.offsetX;
    }
    return mover;
}

GameObject* Tower::placeBlock(const Block& b, const std::string& name, float y, GameObject* mover) {
    TemplateManager* templates = TemplateManager::instance.get();
    const Template* t = templates ? templates->getTemplate(name) : nullptr;
    if (!t || !*t) {
        logError("Prefab not found: Resources/Blocks/" + name);
        return nullptr;
    }
    // Starts without a parent, so the scale and position set below are in world terms; the parent
    // is chosen at the end.
    GameObject* obj = scene().instantiate(*t, {0, y, 6}, Quat::identity(), nullptr);
    if (!obj) return nullptr;
    obj->addComponent<PlacedBy>(nameOf(b.type));
    if (auto* bb = obj->getComponent<BlockBehaviour>()) bb->blockData = &b;
    Transform& tr = obj->transform();
    if (b.type == BlockType::Crate) {
        tr.setLocalScale(tr.localScale() * b.size);
        // Larger crates are pushed back in depth: size 2 moves from z 6 to 8.5, while size 1 stays
        // at 6.
        tr.setPosition(tr.position() + Vec3{0, 0, (b.size - 1) * 2.5f});
    } else if (b.type == BlockType::Glass) {
        tr.setPosition({0, y, isEdgyTowerCohort(*around.cohort) ? 6.0f : 1.0f});
        around.destructables->emplace_back(obj);
    } else if (b.type == BlockType::Blocker) {
        // The size replaces the template's width here, where a crate multiplies its template's
        // scale. The level scale then applies on top: size 2 at scale 1.5 gives a width of 3.
        tr.setLocalScale({b.size, 3, 3});
    }
    if (widenedByLevelScale(b.type)) {
        Vec3 s = tr.localScale();
        tr.setLocalScale({s.x * level.scale, s.y, s.z});
    }
    // Must run before the holder() calls below, since it may start the drop tower that this very
    // block has to stand on.
    chainCrates(*obj, b, y);
    // Crates hang from the tower itself, not from a drop tower beneath them, so the old one is let
    // go before holder() is asked.
    if (obj->getComponent<CrateBehaviour>()) currentDropTower.reset();
    if (mover) {
        // The mover was made before chainCrates could change the holder, so it is put under the
        // current one before it takes the block.
        mover->transform().setParent(&holder());
        tr.setParent(&mover->transform());
    } else {
        tr.setParent(&holder());
    }
    return obj;
}

// Each crate holds up the crate above it; the first block above a crate run stands on a drop
// tower of its own, which falls when the crates give way.
void Tower::chainCrates(GameObject& obj, const Block& b, float y) {
    auto* here = obj.getComponent<CrateBehaviour>();
    if (here) rest(obj);
    auto* below = previousGameObj ? previousGameObj->getComponent<CrateBehaviour>() : nullptr;
    if (!below) return;
    // Holds the block's own body for now; once a drop tower has been made, its body takes over at
    // the end, as the whole stack then rests on this crate.
    below->aboveBody = obj.getComponent<Rigidbody>();
    if (here) here->belowCrate = below;
    if (b.type == BlockType::Crate) return;
    dropTowerNumber += 1;
    GameObject* tower = place(dropTowerTemplate, "dropTowerTemplate", {0, y, 6});
    // Assigned even when null: without a drop tower, holder() falls back to the tower itself.
    currentDropTower = tower;
    if (!tower) return;
    tower->setName("DropTower " + std::to_string(dropTowerNumber));
    rest(*tower);
    below->aboveBody = tower->getComponent<Rigidbody>();
}

// ---- add-ons

void Tower::placeAdOns(const BlockSequence& sequence, float y0) {
    for (const AdOn& a : sequence.adOnList) placeAdOn(a, y0);
}

void Tower::placeAdOn(const AdOn& a, float y0) {
    TemplateManager* templates = TemplateManager::instance.get();
    auto get = [templates](const char* name) { return templates ? templates->getTemplate(name) : nullptr; };
    // Hands its argument back, null included, so it can wrap place() inside a condition.
    auto attach = [this](GameObject* go) {
        if (go && currentDropTower) go->transform().setParent(&currentDropTower->transform());
        return go;
    };
    float base = y0 + a.pos.y;
    switch (a.type) {
    case AdOnType::MovingCoin:
        // One coin each 2.5 units with the top end left out: a height of 10 gives coins at 0, 2.5,
        // 5 and 7.5 above the base. Each coin's offset is 0.25 less than that of the coin below.
        for (float h = base; h < base + a.height; h += 2.5f)
            if (GameObject* go = attach(place(get("CoinMoving"), "CoinMoving", {a.pos.x, h, -0.5f})))
                if (auto* coin = go->getComponent<CoinBehaviour>()) coin->offset = a.timeOffset + h / -10;
        return;
    case AdOnType::Coin: attach(place(get("Coin"), "Coin", {a.pos.x, base, 0})); return;
    case AdOnType::Wheel:
    case AdOnType::OvalWheel: {
        const char* name = nameOf(a.type);
        if (GameObject* go = attach(place(get(name), name, {a.pos.x, base, 5.25f}))) {
            if (auto* r = go->getComponent<RotateBehaviour>()) r->speed = a.speed;
            go->transform().setLocalScale({a.scale, a.scale, 2});
        }
        return;
    }
    case AdOnType::MovingRing: {
        int u = 0;
        // One ring each 3 units with the top end left out, so a height of 9 gives three rings.
        for (float f = base; f < base + a.height; f += 3) {
            GameObject* go = attach(place(get("RingMoving"), "RingMoving", {a.pos.x, f, 0}));
            auto* ring = go ? go->getComponent<RingBehaviour>() : nullptr;
            if (ring) {
                ring->moving = true;
                // Apart from random offsets, each ring's offset falls by 0.25 from the one below
                // (3 / 12). The alternate kind also adds pi to every second ring, as `u` flips
                // between 0 and 1.
                if (a.offsetType == OffsetType::random) ring->offset = levelRandom().range(0.0f, 2 * kPi);
                else if (a.offsetType == OffsetType::alternate) ring->offset = float(u) * kPi + f / -12 + a.timeOffset;
                else ring->offset = a.timeOffset + f / -12;
            }
            u = 1 - u;
        }
        return;
    }
    case AdOnType::Ring: attach(place(get("Ring"), "Ring", {a.pos.x, base, 0})); return;
    default: logError(std::string("adon not defined:") + nameOf(a.type)); return;
    }
}

// ---- branches, colours, legs

GameObject* Tower::GenerateBranch(BranchType branchType, float y) {
    bool leaf = branchType == BranchType::BranchLeaf;
    // Leaf branches are turned to suit their side, so this must read branchx before it flips; cube
    // branches use one rotation for both sides.
    Vec3 euler = leaf && branchx > 0 ? Vec3{-90, 180, 0} : Vec3{90, 0, 0};
    GameObject* go = place(branch[leaf ? 1 : 0], leaf ? "branch[1]" : "branch[0]", {branchx * level.scale, y, 6},
                           Quat::euler(euler));
    if (!go) return nullptr;
    Color c = leaf ? Color::white() : Building::treeColor(GameData::data.level);
    if (auto* b = go->getComponent<BranchBehaviour>()) b->color = c;
    if (auto* r = go->getComponent<MeshRenderer>()) r->tint = c;
    around.blocks->emplace_back(go);
    // Reached only when a branch was placed, so a missing template does not use up a side.
    branchx = -branchx;
    // With its box collider off, that box takes no part in collisions.
    if (auto* box = go->getComponent<BoxCollider>()) box->setEnabled(false);
    return go;
}

void Tower::SetupColorTheme() {
    if (buildingMat) buildingMat->color = Building::treeColor(GameData::data.level);
}

void Tower::ShowLegs(bool visible, float height) {
    TowerSurroundings& g = around;
    for (const Ref<GameObject>& leg : {g.leg1, g.leg2}) {
        if (!leg) continue;
        leg->setActive(visible);
        // The tower starts at -4.5, so its full span is height + 4.5, and the position below is
        // the middle of that span. For a height of 20 the scale is 24.5 and the centre 7.75.
        leg->transform().setLocalScale({0.5f, height + 4.5f, 0.5f});
    }
    moveTo(g.leg1, {-2 * level.scale, height * 0.5f - 2.25f, 6});
    moveTo(g.leg2, {2 * level.scale, height * 0.5f - 2.25f, 6});
    for (const Ref<GameObject>& leg : {g.leg1, g.leg2})
        if (leg) leg->transform().setParent(&holder());
}

void Tower::CleanUpTower() {
    if (surrounded()) {
        TowerSurroundings& g = around;
        g.chestCoins->clear();
        g.blocks->clear();
        g.destructables->clear();
        const Ref<BallScript>& ball = *g.ball;
        // These are used again by the next tower, so they must leave the hierarchy before
        // everything still under the tower is destroyed.
        for (const Ref<GameObject>& go : {Ref<GameObject>(ball ? &ball->gameObject() : nullptr), g.goal, giftPlatform,
                                          g.leg1, g.leg2})
            if (go) go->transform().setParent(nullptr);
    }
    // Collected first, so the walk does not depend on the child list staying unchanged while
    // objects are destroyed.
    std::vector<GameObject*> children;
    for (int i = transform().childCount() - 1; i >= 0; --i) children.push_back(&transform().child(i)->gameObject());
    for (GameObject* c : children) scene().destroy(*c);
}

// ---- random towers

Level Tower::GenerateRandomTower(int levelNumber, int randomSeed) {
    Level result;
    result.showLegs = true;
    // Level 19 is a boss and falling level and level 14 a bonus level. A pending goToBonusLevel
    // turns other levels into bonus levels and clears the boss flags.
    result.bossLevel = result.fallingLevel = levelNumber % 10 == 9;
    if (levelNumber % 10 == 4) {
        result.bonusLevel = true;
        result.bossLevel = result.fallingLevel = false;
    } else {
        result.bonusLevel = GameData::data.goToBonusLevel;
        if (result.bonusLevel) result.bossLevel = result.fallingLevel = false;
    }
    Random& random = levelRandom();
    // Drawn before the seed is set, so the branch type comes from the running random stream and
    // does not depend on randomSeed.
    result.branchType = BranchType(random.range(0, 3));
    if (!pack || pack->sequenceList.empty()) return result;
    // The running stream is put back at the end, so the seeded draws leave no trace in it. The
    // same level number, seed, pack and bonus flag give the same sequences.
    Random::State saved = random.state();
    random.setSeed(randomSeed);
    // Adding two draws to the base of 130 favours middling heights over the extremes.
    float target = float(random.range(1, 70) + random.range(1, 60) + 130);
    if (levelNumber >= 80) {
        target += float(random.range(1, 80));
        if (levelNumber >= 100 && random.value() < 0.03f) target += 200;
    }
    float probabilityMax = 0;
    for (BlockSequence& s : pack->sequenceList) {
        bool barred = result.bossLevel && (s.ContainsBlockType(BlockType::Crate) || s.ContainsBlockType(BlockType::Gap) ||
                                           s.ContainsBlockType(BlockType::Checkpoint));
        // This comes to 2 x difficulty squared being less than the level: difficulty 3 gives 18,
        // so such a sequence first appears at level 19.
        if (!barred && s.difficulty * (s.difficulty * 5) / 2.5f < float(levelNumber)) probabilityMax += s.probability;
        // Running upper bounds for the weighted pick. A sequence left out repeats the bound before
        // it, so its share is empty: weights 2, barred, 3 give the bounds 2, 2, 5, and a draw of
        // 2.5 picks the third.
        s.probabilityTo = probabilityMax;
    }
    result.sequences = {0};
    float y = kStartY;
    // The bonus limit lies below the start height, so the loop never runs and the level is
    // sequence 0 alone.
    float limit = result.bonusLevel ? -1000 : target;
    // Needs picks that add height in order to end; a pick that overshoots the target is kept.
    while (y < limit) {
        int i = GetSequenceIndexWithWeightedRandom(probabilityMax);
        result.sequences.push_back(i);
        y += pack->sequenceList[size_t(i)].GetHeight();
    }
    random.setState(saved);
    return result;
}

int Tower::GetSequenceIndexWithWeightedRandom(float probabilityMax) {
    // probabilityMax must be the total from the same pass that filled probabilityTo, or the draw
    // and the bounds do not match.
    float v = levelRandom().value() * probabilityMax;
    for (size_t i = 0; pack && i < pack->sequenceList.size(); ++i)
        if (pack->sequenceList[i].probabilityTo > v) return int(i);
    // Reached when no bound lies above the draw, as when no sequence was eligible and the total is
    // 0.
    return 0;
}

} // namespace bb
