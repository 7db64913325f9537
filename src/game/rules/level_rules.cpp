/*
 * Derives a level's world from its number and its sky gradient from a base colour, with no stored
 * state. worldName gives an empty string outside the table, which covers the negative results
 * worldIndex can return for levels below -10.
 */
#include "game/rules/level_rules.h"

#include <algorithm>
#include <cstdint>

#include "engine/math/color.h"
#include "game/rules/my_constants.h"

namespace bb {

namespace {

constexpr const char* kWorldNames[kWorldCount] = {
    "CandyWorldHard", "ForestWorld",     "WinterWorld",  "WaterWorld",     "InHouseWorld",   "SeaWorld",
    "SciFiWorld",     "DesertWorld",     "CandyHouseWorld", "SamuraiWorld", "SciFiHouseWorld",
};

constexpr int kPalettes = int(MyConstants::colors.size());

} // namespace

const char* worldName(int index) { return index >= 0 && index < kWorldCount ? kWorldNames[index] : ""; }

// Widened to 64 bits so that level + 1 cannot overflow. Levels 0 to 8 give world 0, level 9 gives
// 10 / 10 = 1, and level 109 wraps to 11 % 11 = 0.
int worldIndex(int level) { return int((int64_t(level) + 1) / kPalettes % kWorldCount); }

SkyColors skyColors(Color sky) {
    Hsv hsv = rgbToHsv(sky);
    // The HSV value is the largest channel, so in the dark case each channel is below 0.5 and
    // adding 0.5 keeps it below 1. A brighter sky loses saturation instead, down to 0 at the
    // least.
    Color bottom = hsv.v < 0.5f ? Color(sky.r + 0.5f, sky.g + 0.5f, sky.b + 0.5f, 1)
                                : hsvToRgb(hsv.h, std::max(hsv.s - 0.55f, 0.0f), hsv.v);
    return {sky, bottom};
}

bool isBonusSceneName(const std::string& name) { return name == "Bonus" || name == "Bonus_New"; }

} // namespace bb
