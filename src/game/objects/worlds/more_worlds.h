#pragma once
// The eleven world themes, in the order the level counter cycles through them, with what the
// controller reads of each: the template path, the ambient loudness and the world's fog.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace bb {

class Resources;

enum class MoreWorlds {
    CandyWorldHard,
    ForestWorld,
    WinterWorld,
    WaterWorld,
    InHouseWorld,
    SeaWorld,
    SciFiWorld,
    DesertWorld,
    CandyHouseWorld,
    SamuraiWorld,
    SciFiHouseWorld,
};

namespace worlds {

inline constexpr int kCount = 11;
inline constexpr std::array<std::string_view, kCount> kNames = {
    "CandyWorldHard", "ForestWorld", "WinterWorld",     "WaterWorld",   "InHouseWorld",    "SeaWorld",
    "SciFiWorld",     "DesertWorld", "CandyHouseWorld", "SamuraiWorld", "SciFiHouseWorld",
};

/// The name of world `index` (0..10); empty outside.
inline std::string_view name(int index) { return index >= 0 && index < kCount ? kNames[size_t(index)] : std::string_view(); }
inline std::string_view name(MoreWorlds w) { return name(int(w)); }
/// The index of the world called `name`, or -1.
int indexOf(std::string_view name);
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
