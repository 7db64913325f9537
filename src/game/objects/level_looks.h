#pragma once
// How the level templates look: low-poly, flat-shaded meshes and one shared material per kind,
// so that repeated pieces draw together.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace bb {

class GameObject;
class ParticleSystem;
struct Material;

enum class LevelLook {
    Block,       ///< 2 x 0.4 x 2: one unit tall at y scale 2.5, in the building's material
    Metal,
    DeathMetal,
    TargetDisc0, ///< bull's-eye discs facing the ball, largest first
    TargetDisc1,
    TargetDisc2,
    CheckpointPlatform,
    CheckpointLine,
    Destructable,
    Wall,        ///< one unit tall at the builder's y scale of 3
    Coin0,       ///< in-level coin of reward tier 0; tiers follow in order
    ChestCoin = Coin0 + 8,
    BonusCube,
    CheckpointTorus,
    CrateWhole,  ///< cube of kCrateSize about its centre
    CratePiece,
    Wheel,
    OvalWheel,
    TrickyWheel,
    SlidingRing,
    SpinningRing,
    Key,
    GateDoor,
    Lock,
    GoalCube,
    TreeLog,
    TreeBranch,
    Branch,
    Blocker,     ///< 2.5 x 1 x 2 with its bottom 1/6 below the origin: 3 tall at y scale 3
    Road,        ///< material only: white top, dark underside and sides
    TowerPiece,  ///< material only: the building's colour
};

/// Edge of the whole crate's cube.
inline constexpr float kCrateSize = 5;

/// Makes every look's mesh and material, so that the first level does not pay for them.
void makeLevelLooks();
/// Adds a renderer showing `look` to `go`.
void draw(GameObject& go, LevelLook look);
/// The alternative look of the edgy tower: the box `go` shows gets bevelled edges in a dark
/// material of their own (a second sub-mesh), its faces keep their material.
void bevelEdges(GameObject& go);
/// Adds a renderer showing a box of `size` in the material of `look` (broken pieces).
void drawPiece(GameObject& go, LevelLook look, Vec3 size);

/// A one-shot burst of `count` sparks between colours `a` and `b` on `go`, played when asked
/// (a coin taken, a ring cleared, a gate opening).
ParticleSystem& addBurst(GameObject& go, Color a, Color b, int count);
/// The same on a new child of `parent` named `name`.
ParticleSystem& addBurst(GameObject& parent, const char* name, Color a, Color b, int count);
/// A box of `size` for each pose, as one mesh in the material of `look` (the spinning ring).
void drawBoxes(GameObject& go, LevelLook look, Vec3 size, const std::vector<std::pair<Vec3, Quat>>& poses);

/// The material the structure's blocks share; the level tints it with the tree colour.
const std::shared_ptr<Material>& buildingMaterial();

/// The box of one rail or tower piece, relative to the piece's position. A level lays thousands
/// of pieces, so a piece's arrays are fixed in size and its triangles are shared.
struct PieceGeometry {
    static constexpr size_t kVertices = 16;
    std::array<Vec3, kVertices> positions, normals;
    /// Triangles of the top, the underside and the sides, the same for every piece.
    static constexpr std::array<uint32_t, 12> kTop{0, 8, 1, 1, 8, 9, 2, 0, 3, 0, 1, 3};
    static constexpr std::array<uint32_t, 6> kUnderside{11, 10, 3, 3, 10, 2};
    static constexpr std::array<uint32_t, 12> kSides{4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};
    static constexpr std::array<std::span<const uint32_t>, 3> kParts{kTop, kUnderside, kSides};
    static constexpr size_t kIndices = kTop.size() + kUnderside.size() + kSides.size();
};

} // namespace bb
