/*
 * Builds the column's decorative pieces from simple shapes and registers them as templates, one
 * for each pairing of colour set and kind. A kind's builder fills a list of parts for an upright
 * storey centred on its origin, childMesh merges and reorients them, and buildPiece wraps the mesh
 * in the objects that TowerBlockController expects. The kind's height feeds both the shapes and
 * the collider, and the collider decides how far the next piece is raised. Anything a builder
 * places above half the height therefore reaches into the space of whatever stands on top.
 */
#include "game/home/tower_pieces.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/home/tower_block_controller.h"
#include "game/objects/worlds/world_kit.h"
#include "game/rules/my_constants.h"

namespace bb {

namespace {

using worlds::Part;
using worlds::shade;
namespace p = primitives;
using tower_pieces::kCoreRadius;

/// A set's colours: the walls, the trim (bands, ledges, frames), the roofs and flags, and the
/// windows.
struct Style {
    Color wall, trim, roof, window;
    bool striped = false; ///< candy bands round the walls
    int sides = 14;       ///< facets of the round parts
};

// The three sets take their colours from the level palettes (the tree, ground, sky and ball
// colours of palettes 1, 3 and 2), lightened so they read as painted walls.
Style styleOf(int set) {
    const auto& c = MyConstants::colors;
    switch (set) {
    case 0: return {shade(c[1][1], 0.55f), shade(c[1][0], 0.1f), c[1][3], Color::rgb8(255, 226, 140)};
    case 1: return {shade(c[3][0], 0.55f), shade(c[3][1], 0.35f), c[3][3], Color::rgb8(255, 250, 235), true, 12};
    // Set 2, and also any number outside the known sets.
    default: return {shade(c[2][1], 0.35f), shade(c[2][0], 0.15f), shade(c[2][2], -0.1f), c[2][3], false, 16};
    }
}

/// Where a part on the wall faces: `angle` degrees round from the front (toward the camera, -z).
Vec3 around(float angle, float radius, float y) {
    // Angle 0 gives {0, y, -radius}, 90 gives {radius, y, 0}, and 180 is the back of the tower.
    float a = angle * kPi / 180;
    return {radius * std::sin(a), y, -radius * std::cos(a)};
}

using Parts = std::vector<Part>;

// The storey's core: a round wall with a ledge at its foot and top, striped for candy.
void core(Parts& parts, const Style& s, float h) {
    parts.push_back({p::cylinder(kCoreRadius, h, s.sides), s.wall, {0, 0, 0}});
    // Each ledge is centred half its own thickness inside the storey, so its outer face is flush
    // with the foot or top and stacked pieces meet without a gap.
    parts.push_back({p::cylinder(kCoreRadius + 0.18f, 0.3f, s.sides), s.trim, {0, -h / 2 + 0.15f, 0}});
    parts.push_back({p::cylinder(kCoreRadius + 0.12f, 0.22f, s.sides), s.trim, {0, h / 2 - 0.11f, 0}});
    if (!s.striped) return;
    // At a height of 4 the bands sit at -1.1, 0 and 1.1. Their slightly larger radius keeps them
    // from coinciding with the wall's surface.
    for (float y = -h / 2 + 0.9f; y < h / 2 - 0.5f; y += 1.1f)
        parts.push_back({p::cylinder(kCoreRadius + 0.04f, 0.4f, s.sides), s.roof, {0, y, 0}});
}

// A window framed on the wall, facing out at `angle`.
void window(Parts& parts, const Style& s, float angle, float y, float w, float h) {
    // The pane is 0.24 deep against the frame's 0.2, so it shows 0.02 in front of it instead of
    // sharing its surface. The yaw of -angle turns the flat boxes to face outward.
    Vec3 at = around(angle, kCoreRadius + 0.02f, y);
    parts.push_back({p::box({w + 0.3f, h + 0.3f, 0.2f}), s.trim, at, Vec3::one(), {0, -angle, 0}});
    parts.push_back({p::box({w, h, 0.24f}), s.window, at, Vec3::one(), {0, -angle, 0}});
    // A disc tipped to face outward and centred on the pane's upper edge: its upper half makes the
    // arch, and its lower half merges with the pane.
    parts.push_back({p::cylinder(w / 2, 0.24f, 10), s.window, at + Vec3{0, h / 2, 0}, Vec3::one(), {90, -angle, 0}});
}

void windows(Parts& parts, const Style& s, float h) {
    core(parts, s, h);
    for (float a : {-60.0f, -20.0f, 20.0f, 60.0f}) window(parts, s, a, -0.2f, 0.7f, 1.5f);
    for (float a : {-120.0f, 120.0f, 180.0f}) window(parts, s, a, -0.2f, 0.7f, 1.5f);
}

void balcony(Parts& parts, const Style& s, float h) {
    core(parts, s, h);
    // The balcony's heights are measured from this floor, whose slab ends 0.15 above it. The posts
    // and the door start at that level, and the posts reach 1.05, just inside the rail at 1.1.
    float floorY = -h / 2 + 1.2f;
    parts.push_back({p::cylinder(kCoreRadius + 1.1f, 0.3f, s.sides), s.trim, {0, floorY, 0}});
    // Twenty posts 18 degrees apart close the full circle.
    for (int i = 0; i < 20; ++i) {
        Vec3 at = around(18.0f * float(i), kCoreRadius + 0.95f, floorY + 0.6f);
        parts.push_back({p::cylinder(0.07f, 0.9f, 6), s.wall, at});
    }
    parts.push_back({p::torus(kCoreRadius + 0.95f, 0.09f, 24, 6), s.roof, {0, floorY + 1.1f, 0}});
    Vec3 door = around(0, kCoreRadius + 0.02f, floorY + 1.1f);
    parts.push_back({p::box({1.1f, 1.9f, 0.22f}), shade(s.trim, -0.3f), door});
    parts.push_back({p::cylinder(0.55f, 0.22f, 10), shade(s.trim, -0.3f), door + Vec3{0, 0.95f, 0}, Vec3::one(), {90, 0, 0}});
    for (float a : {-70.0f, 70.0f}) window(parts, s, a, floorY + 1.3f, 0.6f, 1.1f);
}

void clock(Parts& parts, const Style& s, float h) {
    core(parts, s, h);
    // The camera is toward -z, so each layer of the clock is set a little further that way: dial,
    // ticks, hands, hub. Bringing two of them to the same depth would make their faces coincide.
    Vec3 face = around(0, kCoreRadius + 0.1f, 0.3f);
    parts.push_back({p::cylinder(1.6f, 0.25f, 24), s.trim, face, Vec3::one(), {90, 0, 0}});
    parts.push_back({p::cylinder(1.4f, 0.3f, 24), Color::rgb8(250, 246, 232), face - Vec3{0, 0, 0.03f}, Vec3::one(), {90, 0, 0}});
    for (int i = 0; i < 12; ++i) {
        float a = 30.0f * float(i) * kPi / 180;
        // Sine for x and cosine for y start the count at twelve o'clock and run it toward +x. The
        // matching turn about z keeps each tick pointing at the centre, and every third one is
        // longer.
        Vec3 tick = face + Vec3{1.15f * std::sin(a), 1.15f * std::cos(a), -0.2f};
        parts.push_back({p::box({0.12f, i % 3 ? 0.18f : 0.34f, 0.06f}), Color::rgb8(40, 40, 48), tick, Vec3::one(), {0, 0, -30.0f * float(i)}});
    }
    // Ten past ten, as clocks in shop windows show.
    parts.push_back({p::box({0.12f, 0.8f, 0.06f}), Color::rgb8(40, 40, 48), face + Vec3{-0.28f, 0.28f, -0.24f}, Vec3::one(), {0, 0, 45}});
    // Half the length times sin 45 is 0.39, more than the 0.34 offset, so the tail runs slightly
    // past the centre, where the hub covers it. The shorter hand's offset of 0.28 matches its half
    // length and ends at the centre.
    parts.push_back({p::box({0.1f, 1.1f, 0.06f}), Color::rgb8(40, 40, 48), face + Vec3{0.34f, 0.34f, -0.26f}, Vec3::one(), {0, 0, -45}});
    parts.push_back({p::sphere(0.12f, 8, 6), s.roof, face + Vec3{0, 0, -0.28f}});
    parts.push_back({p::box({1.2f, 0.3f, 0.5f}), s.roof, face + Vec3{0, 1.9f, 0.1f}});
}

void turrets(Parts& parts, const Style& s, float h) {
    core(parts, s, h);
    for (float a : {-75.0f, 75.0f}) {
        // The shaft is 0.6 shorter than the storey and raised by 0.3, so its top is level with the
        // storey's top. At a height of 4.5 it runs from -1.65 to 2.25. The cone roofs rise beyond
        // that, which the stacking height does not count.
        Vec3 at = around(a, kCoreRadius + 0.5f, 0.3f);
        parts.push_back({p::cylinder(0.75f, h - 0.6f, 10), shade(s.wall, -0.08f), at});
        parts.push_back({p::cone(0.95f, 2.0f, 10), s.roof, at + Vec3{0, h / 2 + 0.7f, 0}});
        parts.push_back({p::cone(0.75f, 0.6f, 10), s.trim, at - Vec3{0, h / 2 - 0.1f, 0}, Vec3::one(), {180, 0, 0}});
        window(parts, s, a, 0.4f, 0.35f, 0.8f);
    }
    window(parts, s, 0, 0, 0.8f, 1.4f);
}

void flags(Parts& parts, const Style& s, float h) {
    core(parts, s, h);
    // The battlements stand on the storey's top edge, above the counted height, about 25.7 degrees
    // apart.
    for (int i = 0; i < 14; ++i)
        parts.push_back({p::box({0.7f, 0.7f, 0.45f}), s.wall, around(360.0f / 14 * float(i), kCoreRadius - 0.15f, h / 2 + 0.35f),
                         Vec3::one(), {0, -360.0f / 14 * float(i), 0}});
    const Color cloth[] = {s.roof, s.window, shade(s.trim, 0.2f)};
    for (int i = 0; i < 3; ++i) {
        // Flags at -50, 0 and 50 degrees. The pole and cloth are both moved along the unit vector
        // pointing out of the wall at that angle.
        float a = -50.0f + 50.0f * float(i);
        Vec3 base = around(a, kCoreRadius + 0.2f, -0.6f);
        Vec3 out = around(a, 1, 0);
        parts.push_back({p::cylinder(0.06f, 2.2f, 6), Color::rgb8(90, 90, 96), base + out * 0.7f + Vec3{0, 0.6f, 0}, Vec3::one(), {0, -a, -40}});
        parts.push_back({p::box({1.0f, 0.7f, 0.05f}), cloth[i], base + out * 1.5f + Vec3{0, 1.45f, 0}, Vec3::one(), {0, -a + 90, 0}});
    }
}

void dome(Parts& parts, const Style& s, float h) {
    // The drum takes 35% of the height: for 6 that is 2.1, from -3 up to -0.9, where the dome is
    // centred. The ornaments above are stacked from the dome's crown, so changing its 0.95
    // flattening means changing theirs too.
    float drum = h * 0.35f;
    parts.push_back({p::cylinder(kCoreRadius, drum, s.sides), s.wall, {0, -h / 2 + drum / 2, 0}});
    parts.push_back({p::cylinder(kCoreRadius + 0.18f, 0.3f, s.sides), s.trim, {0, -h / 2 + drum, 0}});
    // Six windows from -75 to 75 degrees, leaving the back of the drum plain.
    for (int i = 0; i < 6; ++i) window(parts, s, -75.0f + 30.0f * float(i), -h / 2 + drum / 2, 0.35f, 0.6f);
    float domeY = -h / 2 + drum;
    parts.push_back({p::sphere(kCoreRadius - 0.1f, s.sides, 8), s.roof, {0, domeY, 0}, {1, 0.95f, 1}});
    parts.push_back({p::cylinder(0.45f, 0.6f, 10), s.trim, {0, domeY + kCoreRadius * 0.95f, 0}});
    parts.push_back({p::cone(0.3f, 1.2f, 8), s.trim, {0, domeY + kCoreRadius * 0.95f + 0.9f, 0}});
    parts.push_back({p::sphere(0.22f, 8, 6), s.window, {0, domeY + kCoreRadius * 0.95f + 1.6f, 0}});
}

void arcade(Parts& parts, const Style& s, float h) {
    // Does without core(): the wall stands 0.9 further in, so that the ten columns, 36 degrees
    // apart, stand free in front of it.
    parts.push_back({p::cylinder(kCoreRadius - 0.9f, h, s.sides), shade(s.wall, -0.25f), {0, 0, 0}});
    parts.push_back({p::cylinder(kCoreRadius + 0.15f, 0.45f, s.sides), s.trim, {0, -h / 2 + 0.22f, 0}});
    parts.push_back({p::cylinder(kCoreRadius + 0.15f, 0.55f, s.sides), s.trim, {0, h / 2 - 0.27f, 0}});
    for (int i = 0; i < 10; ++i) {
        Vec3 at = around(36.0f * float(i), kCoreRadius - 0.15f, 0);
        parts.push_back({p::cylinder(0.2f, h - 1, 8), s.wall, at});
        parts.push_back({p::box({0.5f, 0.3f, 0.5f}), s.trim, at + Vec3{0, h / 2 - 0.65f, 0}});
    }
    parts.push_back({p::sphere(0.5f, 10, 6), s.window, {0, 0, 0}});
}

using Builder = std::function<void(Parts&, const Style&, float)>;

// The name becomes part of the piece's object name, and the height is the full storey, foot to
// top, handed to the builder.
struct Kind {
    const char* name;
    Builder build;
    float height;
};

// A kind's position here is the piece number in path(), so reordering the table changes which
// piece a path gives. It needs a full kPiecesPerSet entries, as a missing one would have no name
// and an empty builder.
const Kind kKinds[tower_pieces::kPiecesPerSet] = {
    {"Windows", windows, 4}, {"Balcony", balcony, 4.5f}, {"Clock", clock, 5},     {"Turrets", turrets, 4.5f},
    {"Flags", flags, 3.5f},  {"Dome", dome, 6},          {"Arcade", arcade, 4},
};

// The piece's mesh, built upright (y up, front toward -z), made kChildScale times smaller and
// laid on its back so that the child's z is up, as the column's code reads it.
std::shared_ptr<Mesh> childMesh(const Kind& k, const Style& s) {
    Parts parts;
    k.build(parts, s, k.height);
    std::shared_ptr<Mesh> m = worlds::assemble(parts);
    const float inv = 1 / tower_pieces::kChildScale;
    // Upright {0, 2, -3} becomes {0, 3, 2} before scaling: up turns into z and the front into +y.
    // The child's -90 degree turn and its scale bring it back to {0, 2, -3}. This is a pure
    // rotation, so the triangles keep their facing.
    for (Vec3& v : m->positions) v = Vec3{v.x, -v.z, v.y} * inv;
    // Normals are turned but not scaled, which keeps them at unit length.
    for (Vec3& n : m->normals) n = Vec3{n.x, -n.z, n.y};
    m->version++;
    // The bounds must follow the positions changed above.
    m->recalculateBounds();
    return m;
}

GameObject& buildPiece(Scene& sc, int set, int kind) {
    const Kind& k = kKinds[kind];
    Style style = styleOf(set);
    GameObject& root = sc.createObject(std::string("TowerPiece") + k.name);
    GameObject& child = sc.createObject("towerPiece", &root.transform());
    // Undoes the turn made in childMesh. The two have to change together, or the piece lies on its
    // side.
    child.transform().setLocalEulerAngles({-90, 0, 0});
    child.transform().setLocalScale(Vec3::one() * tower_pieces::kChildScale);
    const float inv = 1 / tower_pieces::kChildScale, across = 2 * kCoreRadius;
    // Divided by the child's scale so that TowerBlockController::height(), which multiplies z by
    // that scale, returns the kind's height again, such as 4 for Windows.
    child.addComponent<BoxCollider>(Vec3{across, across, k.height} * inv);
    child.addComponent<MeshRenderer>(childMesh(k, style), worlds::kitMaterial(worlds::Finish::Lit));
    GameObject& sparkle = sc.createObject("particleEffect", &root.transform());
    auto& ps = sparkle.addComponent<ParticleSystem>();
    ps.looping = true;
    ps.rateOverTime = 30;
    ps.startLifetime = {0.6f, 1.2f};
    ps.startSpeed = {1, 3};
    ps.startSize = {0.15f, 0.35f};
    ps.startColorA = Color::rgb8(255, 246, 190);
    ps.startColorB = style.window;
    ps.shape = EmitShape::Sphere;
    ps.shapeRadius = 3;
    ps.endSizeScale = 0;
    // Stays off until Appear switches it on, so pieces restored from the save do not sparkle.
    sparkle.setActive(false);
    auto& block = root.addComponent<TowerBlockController>();
    // Awake takes the child's original scale through this reference, so it has to be set before
    // Awake runs; with no child the block's height is 0.
    block.towerPiece = &child;
    block.particleEffect = &sparkle;
    return root;
}

} // namespace

std::string tower_pieces::path(int set, int piece) {
    // Set 1, piece 2 gives "Home/Pieces/1/2".
    return "Home/Pieces/" + std::to_string(set) + "/" + std::to_string(piece);
}

// Each template holds a function that builds the piece on request. It captures set and kind by
// value because it outlives the loops.
void registerTowerPieces(Resources& r) {
    for (int set = 0; set < tower_pieces::kSets; ++set)
        for (int kind = 0; kind < tower_pieces::kPiecesPerSet; ++kind)
            r.addTemplate(tower_pieces::path(set, kind),
                          {kKinds[kind].name, [set, kind](Scene& s) -> GameObject& { return buildPiece(s, set, kind); }});
}

} // namespace bb
