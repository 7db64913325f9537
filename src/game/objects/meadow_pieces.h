#pragma once
// The pieces of the meadow behind the goal: its grass patches, two kinds of flowers, grass
// tufts, the decorations of the level bands (trees, a tent, a pool, a waterfall) and the
// balloons. Flat-shaded, vertex-coloured meshes from the world kit, so every tuft draws in one
// instanced call.
#include "game/objects/worlds/world_kit.h"

namespace bb::meadow {

worlds::Piece patch();
worlds::Piece grass();
/// A daisy: white petals round a yellow heart.
worlds::Piece flower();
/// A tulip: a red cup on a stem.
worlds::Piece flower2();
worlds::Piece tree(int variant);
worlds::Piece tent();
worlds::Piece pool();
/// A fall of water 25 units tall with a foaming pool at its foot; its origin is the foot.
worlds::Piece waterfall();

} // namespace bb::meadow
