/*
 * Fills four colours from a palette; stroke and fog keep defaults.
 */
#include "game/records/theme.h"

namespace bb {

Theme::Theme(const Palette& list)
    : groundColor(list[0]), treeColor(list[1]), skyColor(list[2]), ballColor(list[3]) {}

} // namespace bb
