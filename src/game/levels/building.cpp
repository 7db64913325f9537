// Building: registration, placement and the primitives of the climbing column.
#include "game/levels/building.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/level_random.h"
#include "game/levels/placed_by.h"
#include "game/objects/branch_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/move_block.h"
#include "game/records/game_data.h"

namespace bb {

Ref<Building> Building::instance;

void Building::Awake() { instance = this; }

// A newer building may have taken over the instance already; the old one's destruction must not
// clear it.
void Building::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

GameBehaviour& Building::gb() const { return *GameBehaviour::gb; }

// Makes a fresh draw from the level's random sequence per call, so adding or dropping a call
// shifts the draws after it. With no blocks it returns null without drawing, which place then
// logs.
const Template* Building::block() {
    if (blocks.empty()) return nullptr;
    return blocks[size_t(levelRandom().range(0, int(blocks.size())))];
}

// Common route for the generators: a missing or empty template is logged under `source` and gives
// null, so callers check the result before touching it. A placed object carries `source` in its
// PlacedBy component.
GameObject* Building::place(const Template* t, std::string_view source, Vec3 pos, Quat rot, Transform* parent) {
    if (!t || !*t) {
        logError("could not load from resources: " + std::string(source));
        return nullptr;
    }
    GameObject* go = scene().instantiate(*t, pos, rot, parent);
    if (go) go->addComponent<PlacedBy>(source);
    return go;
}

void Building::addToBlocks(GameObject& go) { gb().blocks.emplace_back(&go); }

// Guards the loops that advance y by a step, which would never end on a zero or negative one.
// Callers with a random step pass the smaller of their two bounds.
bool Building::steps(float smallestStep, const char* primitive) {
    if (smallestStep > 0) return true;
    logError(std::string(primitive) + " needs a positive step; nothing is placed");
    return false;
}

void Building::generateBase(float startY, float endY, float size, float x, float z) {
    // The middle of the span, also when it starts below zero: 10 to 30 gives 10 + 10 = 20, and -10
    // to 30 gives 0 + 10 = 10.
    float c = std::max(startY, 0.0f) + (std::fabs(endY) - std::fabs(startY)) / 2;
    GameObject* go = place(block(), "block", {x, c, z});
    if (go) {
        Transform& t = go->transform();
        // Height takes 2.5 of scale per unit, so a span of 20 units gets a y scale of 50. The
        // depth stays as the template has it.
        t.setLocalScale({size, (endY - startY) * 2.5f, t.localScale().z});
        addToBlocks(*go);
    }
    maxY = std::max(maxY, endY);
}

// Places one block per unit with y as its centre, so the top is half a unit higher: 0 to 3 puts
// blocks at 0, 1 and 2 and raises maxY to 2.5. A block that fails to place leaves a gap and
// doesn't raise maxY.
void Building::generateBasePieceByPiece(float startY, float endY, float size, float x, float z) {
    for (float y = startY; y < endY; y += 1) {
        GameObject* go = place(block(), "block", {x, y, z});
        if (!go) continue;
        Transform& t = go->transform();
        Vec3 s = t.localScale();
        t.setLocalScale({size, s.y, s.z});
        addToBlocks(*go);
        maxY = std::max(maxY, t.position().y + 0.5f);
    }
}

void Building::generateMovingBase(float startY, float endY, float offset, float xOffset, float xSize) {
    if (!movingBlock || !*movingBlock) {
        logError("could not load from resources: movingBlock");
        return;
    }
    GameObject* mover = scene().instantiate(*movingBlock, nullptr);
    if (!mover) return;
    mover->addComponent<PlacedBy>("movingBlock");
    // The motion range goes to the parent's MoveBlock, if it has one; the blocks made below are
    // its children.
    if (auto* mb = mover->getComponent<MoveBlock>()) {
        mb->offset = offset;
        mb->startY = startY;
        mb->endY = endY;
        mb->xOffset = xOffset;
    }
    for (float y = startY; y < endY; y += 1) {
        GameObject* go = place(block(), "block", {0, y, 6}, {}, &mover->transform());
        if (!go) continue;
        go->transform().setLocalScale({xSize, 2.5f, 2.5f});
        addToBlocks(*go);
        maxY = std::max(maxY, go->transform().position().y + 0.5f);
    }
}

// Doesn't add the piece to the game's block list; that is left to the caller, and
// generateDeathMetal leaves its piece out.
GameObject* Building::placeMetal(const Template* t, std::string_view source, float y, float metalHeight, float size,
                                 float z) {
    GameObject* go = place(t, source, {0, y, z});
    if (go) go->transform().setLocalScale({size, metalHeight * 2.5f, 3});
    return go;
}

void Building::generateMetal(float y, float metalHeight, float size) {
    if (GameObject* go = placeMetal(metal, "metal", y, metalHeight, size, 6)) addToBlocks(*go);
}

void Building::generateDeathMetal(float y, float metalHeight, float size) {
    placeMetal(deathMetal, "deathMetal", y, metalHeight, size, 6);
}

void Building::generateMetals(float startY, float endY, float randMin, float randMax, float metalHeight, float size,
                              float z) {
    if (!steps(std::min(randMin, randMax), "generateMetals")) return;
    // The random step runs from one piece's y to the next and ignores metalHeight, so steps
    // smaller than the height make pieces overlap.
    for (float y = startY; y < endY; y += levelRandom().range(randMin, randMax))
        if (GameObject* go = placeMetal(metal, "metal", y, metalHeight, size, z)) addToBlocks(*go);
}

void Building::generateMetalsAndDeathMetals(float startY, float endY, float randMin, float randMax, float metalHeight,
                                            float size, float z) {
    if (!steps(std::min(randMin, randMax), "generateMetalsAndDeathMetals")) return;
    for (float y = startY; y < endY; y += levelRandom().range(randMin, randMax)) {
        // Two draws are made per round, first the kind and then the step in the loop header.
        // Swapping them would change the layout that a given random sequence produces.
        bool deadly = levelRandom().value() < 0.5f;
        GameObject* go = deadly ? placeMetal(deathMetal, "deathMetal", y, metalHeight, size, z)
                                : placeMetal(metal, "metal", y, metalHeight, size, z);
        if (go) addToBlocks(*go);
    }
}

void Building::generateTarget(float y, float x, float z) {
    // At z = 6, the depth of the column, this gives 3.45, the depth the other target generators
    // use directly.
    if (GameObject* go = place(target, "target", {x, y, z - 2.55f})) addToBlocks(*go);
}

void Building::generateTargets(float startY, float endY, float randMin, float randMax) {
    if (!steps(std::min(randMin, randMax), "generateTargets")) return;
    float y = startY;
    while (y < endY) {
        GameObject* go = place(target, "target", {0, y, 3.45f});
        float step = levelRandom().range(randMin, randMax);
        if (go) addToBlocks(*go);
        y += step;
    }
}

void Building::generateMetalAndTargets(float startY, float endY, float randMin, float randMax) {
    if (!steps(std::min(randMin, randMax), "generateMetalAndTargets")) return;
    float y = startY;
    while (y < endY) {
        if (GameObject* go = place(metal, "metal", {0, y, 6})) addToBlocks(*go);
        // Drawn before the target is decided, because the target sits halfway into the coming gap:
        // with metal at 10 and a step of 4, it goes to 12 and the next metal to 14. The last
        // target can therefore lie beyond endY.
        float step = levelRandom().range(randMin, randMax);
        if (levelRandom().value() < 0.25f)
            if (GameObject* t = place(target, "target", {0, y + step * 0.5f, 3.45f})) addToBlocks(*t);
        y += step;
    }
}

void Building::generateCheckpoint(float y) { place(checkpoint, "checkpoint", {0, y, 6}); }

void Building::generateDestructable(float y) {
    // Goes into its own list, not the one addToBlocks fills.
    if (GameObject* go = place(destructable, "destructable", {0, y, 1})) gb().destructables.emplace_back(go);
}

void Building::generateDestructables(float startY, float endY) {
    for (float y = startY; y < endY; y += 2) generateDestructable(y);
}

void Building::generateWall(float y, float xSize) {
    if (GameObject* go = place(wallTemplate, "wallTemplate", {0, y, 6})) go->transform().setLocalScale({xSize, 3, 15});
}

void Building::generateObject(const Template* t, float startY, float endY, float gap, float x) {
    if (!steps(gap, "generateObject")) return;
    for (float y = startY; y < endY; y += gap) generateObject(t, {x, y, -0.5f});
}

void Building::generateObject(const Template* t, Vec3 pos) { place(t, fieldOf(t), pos); }

// Finds the name by comparing pointers, so it recognises just the templates held in these fields
// and in blocks. The first match wins; null or a foreign template gives "object".
std::string_view Building::fieldOf(const Template* t) const {
    const std::pair<const Template*, std::string_view> fields[] = {
        {coinTemplate, "coinTemplate"},       {movingCoinTemplate, "movingCoinTemplate"},
        {chestCoinTemplate, "chestCoinTemplate"}, {checkpointTorusTemplate, "checkpointTorusTemplate"},
        {target, "target"},                   {checkpoint, "checkpoint"},
        {destructable, "destructable"},       {metal, "metal"},
        {deathMetal, "deathMetal"},           {goalCube, "goalCube"},
        {ringTemplate, "ringTemplate"},       {keyTemplate, "keyTemplate"}};
    for (auto [field, name] : fields)
        if (t && field == t) return name;
    for (const Template* b : blocks)
        if (t && b == t) return "block";
    return "object";
}

void Building::generateMovingCoins(float startY, float endY, float x) {
    for (float y = startY; y < endY; y += 2.5f) placeMovingCoin(x, y);
}

void Building::placeMovingCoin(float x, float y) {
    GameObject* go = place(movingCoinTemplate, "movingCoinTemplate", {x, y, -0.5f});
    if (!go) return;
    if (auto* coin = go->getComponent<CoinBehaviour>()) {
        coin->moving = true;
        // The offset depends on height, so coins in a column differ: y = 25 gives -2.5, and the
        // next one up, at 27.5, gives -2.75.
        coin->offset = y / -10;
        SetCoinValue(*coin);
    }
}

void Building::generateBranches() {
    if (noBranch) return;
    GameBehaviour& g = gb();
    bool white = GameData::data.level >= 2 * g.decorLevelGap && !regularBranch;
    const Template* t = branch[white ? 1 : 0];
    std::string_view source = white ? "branch[1]" : "branch[0]";
    // branchOffset.y counts in the limit and again in each position. With height 40 and no offset
    // the limit is 30, so branches go to 3, 12 and 21.
    float top = height + branchOffset.y - 10;
    if (top <= 3) return;
    Color c = white ? Color::white() : treeColor(GameData::data.level);
    for (float y = 3; y < top; y += 9) {
        // White branches on the positive side are turned the other way round; regular ones keep
        // one rotation on both sides.
        Vec3 euler = white && branchx > 0 ? Vec3{-90, 180, 0} : Vec3{90, 0, 0};
        Vec3 pos{branchx + branchOffset.x, y + branchOffset.y, branchOffset.z + 6};
        if (GameObject* go = place(t, source, pos, Quat::euler(euler))) {
            if (auto* b = go->getComponent<BranchBehaviour>()) b->color = c;
            if (auto* r = go->getComponent<MeshRenderer>()) r->tint = c;
            addToBlocks(*go);
        }
        // Flips sides even if the placement failed, so the alternation keeps its rhythm. The sign
        // stays in the member, so a later call carries on from the side this one ended with.
        branchx = -branchx;
    }
}

} // namespace bb
