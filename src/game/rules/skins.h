#pragma once
// The skins the ball can wear, as one table: each skin's value (the save's `skinID`), its name
// (also its resource name), how the shop unlocks it, and how the aim poses its body. Whatever a
// skin does beyond that is a virtual method of its ball script.
#include <array>
#include <string>

namespace bb {

enum class Skin {
    Ball, Cat, Fox, GrumpyCat, MrGreen, Panda, Penguin, Pig, Sheep,
    Orange, Blueberry, Lemon, Melon, Apple, Peach, Pear, Strawberry, Tomato,
    Baseball, Basketball, Beachball, Bowlingball, Football, Golfball, Poolball, Soccerball, Tennisball,
    Crystal, Spike, Disco, Human, Knight, Ninja, RobotGuardian, RobotScout,
};
inline constexpr int kSkinCount = 35;

/// How the aim poses the ball's body while the stick bends.
enum class BodyPose {
    Rolled,      ///< the plain ball turns with the bend from its rest rotation, so its stripes roll
    Tilted,      ///< a dressed ball tilts with the bend
    QuarterTurn, ///< the disco ball tilts a quarter turn further round
    Rig,         ///< a human hangs from the stick and poses its own limbs
};

struct SkinInfo {
    Skin skin;
    const char* name;
    bool byCoins;      ///< the shop sells it for coins
    bool byVideo;      ///< a rewarded video unlocks it
    int unlockLevel;   ///< reaching this level unlocks it; 0 for none
    bool silhouetteWhenLocked;
    BodyPose pose;
};

/// Every skin, in value order.
const std::array<SkinInfo, kSkinCount>& skinTable();
const SkinInfo& skinInfo(Skin skin);
/// The row of a skin value; none for a value outside the table.
const SkinInfo* findSkin(int value);
/// The ball template of a skin: "Balls/" + name.
std::string skinTemplatePath(const SkinInfo& skin);

} // namespace bb
