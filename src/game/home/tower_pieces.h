#pragma once
// The decorative pieces the home tower's column grows from, one set per stretch of the column:
// a stone keep's storeys, then candy-coloured ones, then a night-blue observatory. Each set has
// the same seven kinds of storey (windows, a balcony, a clock, turrets, flags, a dome, an open
// arcade) in its own palette and shapes.
#include <string>

namespace bb {

class Resources;

namespace tower_pieces {
inline constexpr int kSets = 3;
inline constexpr int kPiecesPerSet = 7;
/// The pieces' meshes are made this many times smaller and their visible child scaled back up,
/// so that a piece's preview size (from its collider) comes out about one and a half times its
/// size on the column.
inline constexpr float kChildScale = 18;
/// Radius (units) of a storey's core: its front is inside the stick's reach.
inline constexpr float kCoreRadius = 2.6f;
/// Resource path of piece `piece` of set `set`.
std::string path(int set, int piece);
} // namespace tower_pieces

/// Adds every piece template (TowerBlockController on the root, the visible child
/// "towerPiece" turned so that its z is up, the floating sparkle "particleEffect").
void registerTowerPieces(Resources& r);

} // namespace bb
