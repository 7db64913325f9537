#pragma once
// The rules the level number decides: which world and sky a level has, which levels are bonus
// levels, and where a run resumes.
#include <cstdint>
#include <string>

#include "engine/math/color.h"

namespace bb {

/// The world themes, in the order the level number cycles through them.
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
inline constexpr int kWorldCount = 11;
const char* worldName(int index);

// ---- the level-number rules
inline bool isBonusLevel(int level) { return level % 10 == 4; }
/// The level's random seed, level x 1234, wrapping round past the int range as the game's
/// largest levels need.
inline int levelSeed(int level) { return int(uint32_t(level) * 1234u); }
/// The level before a bonus level leaves through the other portal (`portalNew`).
inline bool leavesThroughNewPortal(int level) { return level % 10 == 3; }
inline bool resumesInHomeTower(int level, bool inHomeTower) { return inHomeTower && level % 10 == 9; }
/// ((level + 1) / palettes) % worlds.
int worldIndex(int level);
/// The two sky colours of a level: the sky colour on top, a paler one toward the horizon.
struct SkyColors {
    Color top, bottom;
};
SkyColors skyColors(Color sky);
/// Texts over the palette drawn black instead of white.
inline bool blackScoreTexts(int level) { return level % 10 == 7; }
bool isBonusSceneName(const std::string& name);

} // namespace bb
