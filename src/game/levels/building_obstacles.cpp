// Building: wheels, rings, keys, locks and gates, the goal cube, drop towers and tree logs.
#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/levels/level_random.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"
#include "game/rules/custom_cohort.h"

namespace bb {

namespace {

// Places the moving and interactive obstacles: wheels, rings, key and lock parts, crate stacks
// with drop towers, and tree logs. Each generator copies a template through Building::place and
// then sets up the components it finds; a null copy is skipped, so a missing template costs only
// that object. Drop towers are built from the bottom up: linkCrate chains the crates, restOnStack
// ties the tower body to the top crate, and placeDropTowerPieces fills the tower and raises maxY
// for later placements. Random choices come from levelRandom, so the order of calls affects the
// result.
void placeWheel(Building& b, const Template* t, std::string_view source, Vec3 pos, float speed, Vec3 scale) {
    GameObject* go = b.place(t, source, pos);
    if (!go) return;
    if (auto* r = go->getComponent<RotateBehaviour>()) r->speed = speed;
    go->transform().setLocalScale(scale);
}

// Null means either that nothing was placed or that the object lacks a T. In the second case the
// object still stands in the scene, so callers test the component only before configuring it.
template <class T> T* placeWith(Building& b, const Template* t, std::string_view source, Vec3 pos) {
    GameObject* go = b.place(t, source, pos);
    return go ? go->getComponent<T>() : nullptr;
}

} // namespace

void Building::generateWheel(Vec3 pos, float speed, float size) {
    placeWheel(*this, wheelTemplate, "wheelTemplate", pos, speed, {size, size, 2});
}

void Building::generateTrickyWheel(Vec3 pos, float speed, float size) {
    placeWheel(*this, trickyWheelTemplate, "trickyWheelTemplate", pos, speed, {size, size, 2});
}

void Building::generateOvalWheel(Vec3 pos, float speed, float size) {
    placeWheel(*this, ovalWheelTemplate, "ovalWheelTemplate", pos, speed, {size, size, 1});
}

void Building::generateStillRings(float startY, float endY, float z) {
    // The end is exclusive: 10 to 40 gives ten rings, from 10 to 37.
    for (float y = startY; y < endY; y += 3) place(ringTemplate, "ringTemplate", {0, y, z});
}

void Building::generateMovingRings(float startY, float endY, bool alternating, bool randomOffset, float gap) {
    // A gap of zero or less would keep y below endY for ever.
    if (!steps(gap, "generateMovingRings")) return;
    int index = 0;
    for (float y = startY; y < endY; y += gap, ++index) {
        auto* ring = placeWith<RingBehaviour>(*this, ringTemplate, "ringTemplate", {0, y, 0});
        if (!ring) continue;
        ring->moving = true;
        // Without random offsets the phase falls by 1/12 per unit of height, so rings 3 apart
        // differ by 0.25. Alternating adds half a turn to odd rings: the ring at 80 gets -6.67 and
        // the one at 83 gets -6.92 + 3.14 = -3.78.
        if (randomOffset)
            ring->offset = levelRandom().range(0.0f, 2 * kPi);
        else
            ring->offset = y / -12 + (alternating && index % 2 == 1 ? kPi : 0.0f);
    }
}

void Building::generateRotatingRings(float startY, float, int ringNum, float gap, float rotateYDegree,
                                     float rotateSpeed) {
    for (int i = 0; i < ringNum; ++i) {
        // The same angle is used for the initial rotation and the ring's offset, so the two agree
        // from the start. With three rings and 11 degrees the angles are 0, -11 and -22.
        float yaw = -float(i) * rotateYDegree;
        GameObject* go = place(ringRotateTemplate, "ringRotateTemplate", {0, startY + float(i) * gap, 6},
                               Quat::euler(0, yaw, 0));
        if (!go) continue;
        if (auto* r = go->getComponent<RingRotateBehaviour>()) {
            r->offset = yaw;
            r->rotateSpeed = rotateSpeed;
        }
    }
}

puzzle::Key* Building::generateKey(float x, float y) { return placeWith<puzzle::Key>(*this, keyTemplate, "keyTemplate", {x, y, -0.59f}); }

puzzle::Gate* Building::generateGate(float x, float y) { return placeWith<puzzle::Gate>(*this, gateTemplate, "gateTemplate", {x, y, 1}); }

puzzle::Lock* Building::generateLock(float x, float y) {
    return placeWith<puzzle::Lock>(*this, lockTemplate, "lockTemplate", {x, y, 3.3f});
}

void Building::generateGoalCube(float y, float x) {
    // The result is stored even when it is null, so meadow then refers to nothing.
    gb().meadow = place(goalCube, "goalCube", {x, y + 0.05f, 28.4f});
}

// Has to be called from the bottom crate upwards with the same previous variable, null for the
// first crate. It links both ways: the lower crate learns the body above it, the upper one the
// crate below.
void Building::linkCrate(GameObject& crate, GameObject*& previous) {
    // A stack stands still until a crate under it breaks.
    if (auto* rb = crate.getComponent<Rigidbody>()) rb->sleep();
    auto* here = crate.getComponent<CrateBehaviour>();
    if (previous && here)
        if (auto* below = previous->getComponent<CrateBehaviour>()) {
            below->aboveBody = crate.getComponent<Rigidbody>();
            here->belowCrate = below;
        }
    previous = &crate;
}

// Call it after the last linkCrate. A null topCrate means that no crate was placed; the tower body
// is still put to sleep.
void Building::restOnStack(GameObject& tower, GameObject* topCrate) {
    auto* rb = tower.getComponent<Rigidbody>();
    if (rb) rb->sleep();
    if (topCrate)
        if (auto* top = topCrate->getComponent<CrateBehaviour>()) top->aboveBody = rb;
}

GameObject* Building::placeDropTowerPieces(GameObject& tower, float fromY, float towerEndY, int towerType) {
    for (float y = fromY; y < towerEndY; y += 1) {
        GameObject* piece = nullptr;
        if (towerType == 0) {
            piece = place(block(), "block", {0, y, 6});
        } else {
            // Type 1 is metal and any other non-zero type is death metal. Both are scaled to 2.5,
            // whereas ordinary blocks keep their template's scale.
            piece = towerType == 1 ? place(metal, "metal", {0, y, 6}) : place(deathMetal, "deathMetal", {0, y, 6});
            if (piece) piece->transform().setLocalScale({2.5f, 2.5f, 2.5f});
        }
        if (!piece) continue;
        addToBlocks(*piece);
        piece->transform().setParent(&tower.transform());
        // The half unit takes the piece's centre to its top: pieces from 50 up to an end of 150
        // finish at 149, giving a maxY of 149.5.
        maxY = std::max(maxY, piece->transform().position().y + 0.5f);
    }
    finalTowerSegment = &tower;
    return &tower;
}

void Building::generateDropTower(float crateStartY, float crateEndY, float towerEndY, int towerType) {
    GameObject* tower = place(dropTowerTemplate, "dropTowerTemplate", {0, crateEndY + 0.5f, 6});
    // The margin of 0.1 stops rounding in the repeated additions from letting in one more crate at
    // crateEndY. From 9.5 to 49.5 the last crate is at 44.5, since 49.5 is not below 49.4.
    float limit = crateEndY - 0.1f;
    GameObject* previous = nullptr;
    float y = crateStartY;
    // The test comes last, so even an empty range gets one crate for the tower to rest on.
    do {
        int k = levelRandom().range(0, 4);
        // k = 0, 1, 2 and 3 give 90, 180, 270 and 0 degrees.
        float turn = k == 3 ? 0.0f : 90.0f * float(k + 1);
        if (GameObject* crate = place(crateTemplate, "crateTemplate", {0, y, 6}, Quat::euler(0, turn, 0)))
            linkCrate(*crate, previous);
        y += 5;
    } while (y < limit);
    if (!tower) return;
    restOnStack(*tower, previous);
    placeDropTowerPieces(*tower, crateEndY + 0.5f, towerEndY, towerType);
}

// Mode 1 grows the crates from 1 to 10, mode 2 shrinks them from 10 to 1, and other modes keep the
// random size. The tower is placed after the crates, because its height depends on where the stack
// really ends.
void Building::generateVaryingDropTower(float crateStartY, float crateEndY, float towerEndY, int mode, int towerType) {
    float limit = crateEndY - 0.1f;
    GameObject* previous = nullptr;
    float y = crateStartY, lastY = y, lastS = 0;
    for (int i = 0;; ++i) {
        // Drawn in every mode, even when overwritten, so each crate uses the same number of draws.
        float s = levelRandom().range(1.0f, 9.0f);
        if (mode == 1) s = float(std::min(i + 1, 10));
        if (mode == 2) s = float(std::max(10 - i, 1));
        int k = levelRandom().range(0, 4);
        if (GameObject* crate = place(crateTemplate, "crateTemplate", {0, y, 6}, Quat::euler(0, 90.0f * float(k), 0))) {
            Transform& t = crate->transform();
            t.setLocalScale(t.localScale() * (s / 5));
            // Keeps the crates' near faces level, taking the template as 5 deep: size 9 moves the
            // centre from 6 to 8, and 8 - 4.5 = 3.5 equals 6 - 2.5.
            t.setPosition(t.position() + Vec3{0, 0, (s - 5) / 2});
            linkCrate(*crate, previous);
        }
        lastY = y;
        lastS = s;
        y += s;
        if (!(y < limit)) break;
    }
    // Top of the last crate plus half a piece: a crate of size 9 at 45.5 gives 45.5 + 4.5 + 0.5 =
    // 50.5.
    float t = lastY + lastS / 2 + 0.5f;
    GameObject* tower = place(dropTowerTemplate, "dropTowerTemplate", {0, t, 6});
    if (!tower) return;
    restOnStack(*tower, previous);
    placeDropTowerPieces(*tower, t, towerEndY, towerType);
}

TreeLog* Building::createTreeLog(float y, int h, int branchCount, float startAngle, float angleInterval,
                                 float rotateSpeed, TreeLogCollisionType collisionType, bool destroyWhenPoke,
                                 bool destroyWhenBallPass) {
    GameObject* go = place(rotTreeTrapTemplate, "rotTreeTrapTemplate", {0, y, 6});
    if (!go) return nullptr;
    go->transform().setLocalScale({1, float(h), 1});
    auto* log = go->getComponent<TreeLog>();
    if (log)
        log->Generate(branchCount, float(h), rotateSpeed, startAngle, angleInterval, collisionType, destroyWhenPoke,
                      destroyWhenBallPass);
    return log;
}

void Building::generateTreeLog(int startY, int endY, int branchCount, int logHeight, float angleInterval,
                               float angleOffsets, float rotateSpeed, TreeLogCollisionType collisionType,
                               bool destroyWhenPoke, bool destroyWhenBallPass) {
    if (!CustomCohort::CheckCohort(CustomCohortType::RotateTreeLog, gb().cohort)) return;
    // An endY of zero or less stands for a span of one unit.
    int span = (endY > 0 ? endY : startY + 1) - startY;
    // The log height is raised to at least 1 and then cut to the span, so a short span gets one
    // shorter log.
    int h = std::min(span, std::max(logHeight, 1));
    // A span of zero or less holds no log.
    if (h <= 0) return;
    int count = span / h;
    auto addLog = [&](float y, int size, int i) {
        if (TreeLog* log = createTreeLog(y, size, branchCount, float(i) * angleOffsets, angleInterval,
                                         rotateSpeed, collisionType, destroyWhenPoke, destroyWhenBallPass))
            addToBlocks(log->gameObject());
    };
    // The height passed is a log's centre, with the run starting half a unit below startY. For 71
    // to 84 with logs of 4 the centres are 72.5, 76.5 and 80.5.
    for (int i = 0; i < count; ++i) addLog(float(startY) + float(h - 1) / 2 + float(i * h), h, i);
    int r = span - count * h;
    // The rest becomes one shorter log that continues the angle sequence. In the same example, 13
    // - 12 = 1 gives a log of 1 centred at 83.
    if (r >= 1) addLog(float(startY) - 0.5f + float(count * h) + float(r) / 2, r, count);
}

} // namespace bb
