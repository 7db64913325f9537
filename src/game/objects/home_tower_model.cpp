#include "game/objects/home_tower_model.h"

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/worlds/world_kit.h"

namespace bb {

namespace {

using worlds::Part;
namespace p = primitives;

const Color kStone = Color::rgb8(232, 222, 202), kDarkStone = Color::rgb8(176, 164, 146);
const Color kRoof = Color::rgb8(208, 72, 64), kWood = Color::rgb8(138, 80, 40), kIron = Color::rgb8(62, 60, 70);
const Color kWindow = Color::rgb8(255, 214, 120), kFlag = Color::rgb8(255, 206, 40);

// The gatehouse's opening and its walls, units.
constexpr float kDoorWidth = 3.6f, kDoorHeight = 4.6f, kHallWidth = 10, kHallHeight = 9;
constexpr float kWall = 1; // wall thickness
// The floor the ball rolls on is half a unit below the tower's origin.
constexpr float kFloor = -0.5f;

struct Measures {
    float keepHeight, keepRadius, doorZ, bridgeEnd;
};

Measures measuresOf(bool tall) {
    using namespace home_tower_model;
    return tall ? Measures{62, 13, kTallDoorDepth, kTallBridgeEnd} : Measures{32, 12, kShortDoorDepth, kShortBridgeEnd};
}

// A ring of `count` merlons on a wall of `radius` whose top is at `y`.
void battlements(std::vector<Part>& parts, float radius, float y, int count, Color c) {
    for (int i = 0; i < count; ++i) {
        float a = 2 * kPi * float(i) / float(count);
        float deg = -a * 180 / kPi;
        parts.push_back({p::box({1.6f, 1.4f, 1.2f}), c, {radius * std::cos(a), y + 0.7f, radius * std::sin(a)}, Vec3::one(), {0, deg + 90, 0}});
    }
}

// The keep: a round stone tower with a band of windows every few storeys, battlements and a
// pointed roof with a flag.
void keep(std::vector<Part>& parts, const Measures& m) {
    float h = m.keepHeight, r = m.keepRadius;
    parts.push_back({p::cylinder(r, h, 20), kStone, {0, kFloor + h / 2, 0}});
    parts.push_back({p::cylinder(r + 0.4f, 1.2f, 20), kDarkStone, {0, kFloor + 0.6f, 0}});
    for (float y = 8; y < h - 4; y += 9) {
        parts.push_back({p::cylinder(r + 0.15f, 0.5f, 20), kDarkStone, {0, kFloor + y - 2.2f, 0}});
        for (int i = 0; i < 6; ++i) {
            float a = kPi / 2 + (float(i) - 2.5f) * 0.45f + (int(y) % 2 ? 0.2f : 0);
            Vec3 at{r * std::cos(a), kFloor + y, r * std::sin(a)};
            float deg = 90 - a * 180 / kPi;
            parts.push_back({p::box({1.3f, 2.4f, 0.5f}), kWindow, at, Vec3::one(), {0, deg, 0}});
            parts.push_back({p::box({1.8f, 0.3f, 0.7f}), kDarkStone, at - Vec3{0, 1.3f, 0}, Vec3::one(), {0, deg, 0}});
        }
    }
    float top = kFloor + h;
    parts.push_back({p::cylinder(r + 1, 1.2f, 20), kDarkStone, {0, top + 0.6f, 0}});
    battlements(parts, r + 0.5f, top + 1.2f, 18, kStone);
    parts.push_back({p::cylinder(r - 2, 4, 16), kStone, {0, top + 3, 0}});
    parts.push_back({p::cone(r - 0.5f, r * 1.3f, 16), kRoof, {0, top + 5 + r * 0.65f, 0}});
    float pole = top + 5 + r * 1.3f;
    parts.push_back({p::cylinder(0.15f, 5, 6), kIron, {0, pole + 2.5f, 0}});
    parts.push_back({p::box({3.2f, 1.8f, 0.1f}), kFlag, {1.6f, pole + 4, 0}});
}

// The gatehouse from the keep out to the doors: walls round an opening, battlements, two
// banners, the stairs up inside, and the bridge out to the platform.
void gatehouse(std::vector<Part>& parts, const Measures& m) {
    float back = m.keepRadius - 2, front = m.doorZ, depth = front - back, mid = (front + back) / 2;
    float side = (kHallWidth - kDoorWidth) / 2;
    auto wallY = [](float height) { return kFloor + height / 2; };
    for (float s : {-1.0f, 1.0f}) {
        parts.push_back({p::box({kWall, kHallHeight, depth}), kStone, {s * (kHallWidth / 2 - kWall / 2), wallY(kHallHeight), mid}});
        parts.push_back({p::box({side, kHallHeight, kWall}), kStone, {s * (kDoorWidth / 2 + side / 2), wallY(kHallHeight), front - kWall / 2}});
        parts.push_back({p::box({0.5f, kDoorHeight + 0.5f, 0.5f}), kDarkStone, {s * (kDoorWidth / 2 + 0.25f), wallY(kDoorHeight + 0.5f), front + 0.05f}});
        parts.push_back({p::box({1.2f, 3.6f, 0.1f}), kRoof, {s * 3.3f, kFloor + 6.2f, front + 0.06f}});
    }
    float lintel = kHallHeight - kDoorHeight;
    parts.push_back({p::box({kDoorWidth, lintel, kWall}), kStone, {0, kFloor + kDoorHeight + lintel / 2, front - kWall / 2}});
    parts.push_back({p::box({kDoorWidth + 1, 0.6f, 0.6f}), kDarkStone, {0, kFloor + kDoorHeight + 0.3f, front + 0.05f}});
    parts.push_back({p::box({kHallWidth, 0.6f, depth}), kDarkStone, {0, kFloor + kHallHeight + 0.3f, mid}});
    for (float x = -kHallWidth / 2 + 0.6f; x <= kHallWidth / 2; x += 2.2f)
        parts.push_back({p::box({1.2f, 1.2f, 1}), kStone, {x, kFloor + kHallHeight + 1.2f, front - 0.5f}});
    // Stairs rise 2 over the 15 units the ball climbs inside.
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
        float rise = 2.0f * float(i + 1) / kSteps, run = 15.0f / kSteps;
        parts.push_back({p::box({kDoorWidth, rise, run}), kDarkStone, {0, kFloor + rise / 2 - 0.6f, front - 1 - run * (float(i) + 0.5f)}});
    }
    parts.push_back({p::box({kHallWidth - 2 * kWall, 0.2f, depth}), kDarkStone, {0, kFloor - 0.1f, mid}});
    // The bridge: planks on two beams, posts along both sides.
    float length = m.bridgeEnd - front, bmid = (m.bridgeEnd + front) / 2;
    parts.push_back({p::box({3.2f, 0.3f, length}), kWood, {0, kFloor - 0.15f, bmid}});
    for (float s : {-1.0f, 1.0f}) {
        parts.push_back({p::box({0.3f, 0.6f, length}), kIron, {s * 1.7f, kFloor - 0.45f, bmid}});
        parts.push_back({p::box({0.15f, 0.15f, length}), kWood, {s * 1.6f, kFloor + 1.05f, bmid}});
        for (float z = front + 1; z < m.bridgeEnd; z += 3)
            parts.push_back({p::box({0.2f, 1.2f, 0.2f}), kWood, {s * 1.6f, kFloor + 0.45f, z}});
    }
}

std::shared_ptr<Mesh> doorMesh(float toward) {
    float w = kDoorWidth / 2;
    std::vector<Part> parts = {{p::box({w, 0.25f, kDoorHeight}), kWood, {toward * w / 2, 0, kDoorHeight / 2}}};
    for (float z : {0.9f, kDoorHeight - 0.9f})
        parts.push_back({p::box({w, 0.32f, 0.25f}), kIron, {toward * w / 2, 0, z}});
    parts.push_back({p::sphere(0.14f, 8, 6), kIron, {toward * (w - 0.35f), -0.22f, kDoorHeight * 0.5f}});
    return worlds::assemble(parts);
}

const std::shared_ptr<Mesh>& sharedDoorMesh(float toward) {
    static const std::shared_ptr<Mesh> left = doorMesh(-1), right = doorMesh(1);
    return toward < 0 ? left : right;
}

// One door leaf hinged at its origin, reaching `toward` (+1 or -1 along x). The leaf stands with
// its height along its own z, so that it swings about its z (the hinge) as the roll turns it.
GameObject& door(Scene& s, Transform& parent, const char* name, float hingeX, float toward) {
    GameObject& leaf = s.createObject(name, &parent);
    leaf.transform().setLocalPosition({hingeX, kFloor, 0});
    leaf.transform().setLocalEulerAngles({-90, 0, 0});
    leaf.addComponent<MeshRenderer>(sharedDoorMesh(toward), worlds::kitMaterial(worlds::Finish::Lit));
    return leaf;
}

std::shared_ptr<Mesh> towerMesh(const Measures& m) {
    std::vector<Part> parts;
    keep(parts, m);
    gatehouse(parts, m);
    return worlds::assemble(parts);
}

// The model is the same in every level, so each height's meshes are made once a run.
const std::shared_ptr<Mesh>& sharedTowerMesh(bool tall) {
    if (tall) {
        static const std::shared_ptr<Mesh> mesh = towerMesh(measuresOf(true));
        return mesh;
    }
    static const std::shared_ptr<Mesh> mesh = towerMesh(measuresOf(false));
    return mesh;
}

GameObject& build(Scene& s, bool tall) {
    Measures m = measuresOf(tall);
    GameObject& root = s.createObject(tall ? "HomeTower" : "HomeTowerShorter");
    root.addComponent<MeshRenderer>(sharedTowerMesh(tall), worlds::kitMaterial(worlds::Finish::Lit));
    GameObject& doors = s.createObject("doors", &root.transform());
    doors.transform().setLocalPosition({0, 0, m.doorZ - 0.2f});
    auto& pivots = doors.addComponent<TowerPivotContainer>();
    // Seen from the ball (the tower turned round), the left door hangs at the tower's +x.
    pivots.doorL = &door(s, doors.transform(), "doorL", kDoorWidth / 2, -1);
    pivots.doorR = &door(s, doors.transform(), "doorR", -kDoorWidth / 2, 1);
    return root;
}

} // namespace

Template homeTowerTemplate(bool tall) {
    return {tall ? "HomeTower" : "HomeTowerShorter", [tall](Scene& s) -> GameObject& { return build(s, tall); }};
}

} // namespace bb
