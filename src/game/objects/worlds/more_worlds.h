#pragma once
// The eleven world themes, in the order the level counter cycles through them, with what the
// controller reads of each: the template path, the ambient loudness and the world's fog.
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace bb {

class Resources;

namespace worlds {

/// Resource path of a world's template: "Worlds/" + name.
inline std::string path(std::string_view name) { return "Worlds/" + std::string(name); }

/// How loud the ambient sound plays in world `index` (1 for an unknown index).
float ambientVolumeScale(int index);

/// A world's fog (see WorldScript): transparent colour = the sky's horizon colour.
struct Fog {
    float start = 30, end1 = 160, end2 = 420; ///< units from the eye
    Color color = Color::clear();
};
/// The fog world `index` starts with.
Fog fogOf(int index);

} // namespace worlds

/// Adds the eleven world templates ("Worlds/CandyWorldHard" ...) to `resources`.
void registerWorldTemplates(Resources& resources);

} // namespace bb
