/*
 * Maps a skin's number to its name through a fixed table.
 */
#include "game/shop/skin_catalogue.h"

#include <array>

namespace bb {

namespace {
// The position is the id, so reordering renames skins. A list shorter than kSkinCount would still
// compile, leaving null pointers that cannot become strings.
constexpr std::array<const char*, kSkinCount> kNames{
    "Ball",       "Cat",        "Fox",         "GrumpyCat", "MrGreen",  "Panda",     "Penguin",
    "Pig",        "Sheep",      "Orange",      "Blueberry", "Lemon",    "Melon",     "Apple",
    "Peach",      "Pear",       "Strawberry",  "Tomato",    "Baseball", "Basketball", "Beachball",
    "Bowlingball", "Football",  "Golfball",    "Poolball",  "Soccerball", "Tennisball", "Crystal",
    "Spike",      "Disco",      "Human",       "Knight",    "Ninja",    "RobotGuardian", "RobotScout",
};
} // namespace

std::string skinName(int id) { return id >= 0 && id < kSkinCount ? kNames[size_t(id)] : ""; }

} // namespace bb
