#pragma once
// The fixed tables the designed levels read: the palettes' tree colours and the coin-column
// layouts above the goal.
#include <span>

#include "engine/math/color.h"

namespace bb {

/// The tree colour of the palette of `level` (level mod 10).
Color paletteTreeColor(int level);

/// One coin-column layout: per block its colour index (-1 for a gap), height and coin value.
struct BonusRow {
    std::span<const int> patterns;
    std::span<const float> heights;
    std::span<const int> values;
};
int bonusPatternCount();
BonusRow bonusRow(int row);
Color bonusColor(int index);

} // namespace bb
