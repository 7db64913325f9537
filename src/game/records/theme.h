#pragma once
// The six named colours a level is drawn with, built from one of the fixed palettes.
#include <array>

#include "engine/math/color.h"

namespace bb {

/// Ground, tree, sky and ball colours, in that order.
using Palette = std::array<Color, 4>;

struct Theme {
    Color groundColor = Color::clear();
    Color treeColor = Color::clear();
    Color skyColor = Color::clear();
    Color ballColor = Color::clear();
    Color strokeColor = Color::white();
    Color fogColor = Color::clear();

    /// White stroke, every other colour transparent black.
    Theme() = default;
    /// The palette's four colours; white stroke and transparent black fog.
    explicit Theme(const Palette& list);

    bool operator==(const Theme&) const = default;
};

} // namespace bb
