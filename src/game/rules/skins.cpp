/*
 * Keeps one constant row per skin and answers lookups by using the enum value as the index, with
 * no search. Small constexpr builders fill the rows according to how a skin is unlocked, so a row
 * states only what sets it apart. A compile-time check ties each row's position to its value,
 * which is what lets skinInfo and findSkin index directly.
 */
#include "game/rules/skins.h"

namespace bb {

namespace {

constexpr SkinInfo forCoins(Skin s, const char* name, BodyPose pose = BodyPose::Tilted) {
    return {s, name, true, false, 0, false, pose};
}
constexpr SkinInfo forVideo(Skin s, const char* name, BodyPose pose = BodyPose::Tilted) {
    return {s, name, false, true, 0, true, pose};
}
// Sold for coins like the rows of forCoins, but shown as a silhouette while locked and posed by
// its own rig.
constexpr SkinInfo human(Skin s, const char* name) { return {s, name, true, false, 0, true, BodyPose::Rig}; }
constexpr SkinInfo atLevel(Skin s, const char* name, int level) { return {s, name, false, false, level, true, BodyPose::Tilted}; }

// A new skin needs its enum value, a higher kSkinCount and a row at the matching position. A
// forgotten last row would be zero-filled and so claim to be skin 0, which the check below
// rejects.
constexpr std::array<SkinInfo, kSkinCount> kSkins{{
    forCoins(Skin::Ball, "Ball", BodyPose::Rolled),
    forCoins(Skin::Cat, "Cat"),
    forCoins(Skin::Fox, "Fox"),
    forCoins(Skin::GrumpyCat, "GrumpyCat"),
    forCoins(Skin::MrGreen, "MrGreen"),
    forCoins(Skin::Panda, "Panda"),
    forCoins(Skin::Penguin, "Penguin"),
    forCoins(Skin::Pig, "Pig"),
    forCoins(Skin::Sheep, "Sheep"),
    forCoins(Skin::Orange, "Orange"),
    forCoins(Skin::Blueberry, "Blueberry"),
    forCoins(Skin::Lemon, "Lemon"),
    forCoins(Skin::Melon, "Melon"),
    forCoins(Skin::Apple, "Apple"),
    forCoins(Skin::Peach, "Peach"),
    forCoins(Skin::Pear, "Pear"),
    forCoins(Skin::Strawberry, "Strawberry"),
    forCoins(Skin::Tomato, "Tomato"),
    forCoins(Skin::Baseball, "Baseball"),
    forCoins(Skin::Basketball, "Basketball"),
    forCoins(Skin::Beachball, "Beachball"),
    forCoins(Skin::Bowlingball, "Bowlingball"),
    forCoins(Skin::Football, "Football"),
    forCoins(Skin::Golfball, "Golfball"),
    forCoins(Skin::Poolball, "Poolball"),
    forCoins(Skin::Soccerball, "Soccerball"),
    forCoins(Skin::Tennisball, "Tennisball"),
    forVideo(Skin::Crystal, "Crystal"),
    forVideo(Skin::Spike, "Spike"),
    forVideo(Skin::Disco, "Disco", BodyPose::QuarterTurn),
    human(Skin::Human, "Human"),
    human(Skin::Knight, "Knight"),
    human(Skin::Ninja, "Ninja"),
    atLevel(Skin::RobotGuardian, "RobotGuardian", 100),
    atLevel(Skin::RobotScout, "RobotScout", 50),
}};

constexpr bool inValueOrder() {
    for (int i = 0; i < kSkinCount; ++i)
        if (int(kSkins[size_t(i)].skin) != i) return false;
    return true;
}
static_assert(inValueOrder(), "the skin table is indexed by value");

} // namespace

const std::array<SkinInfo, kSkinCount>& skinTable() { return kSkins; }

// There is no range check, so the argument must be one of the enum's values; a raw integer goes
// through findSkin.
const SkinInfo& skinInfo(Skin skin) { return kSkins[size_t(skin)]; }

// Valid values run from 0 (Ball) to 34 (RobotScout), and the pointer is to constant data that
// lives for the whole run.
const SkinInfo* findSkin(int value) { return value >= 0 && value < kSkinCount ? &kSkins[size_t(value)] : nullptr; }

std::string skinTemplatePath(const SkinInfo& skin) { return std::string("Balls/") + skin.name; }

} // namespace bb
