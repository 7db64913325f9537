#pragma once
// The tags the level's objects carry, which tell the ball, the bot and the scoring what the stick
// struck. The engine's own two are GameObject::kUntagged and Camera::kMainCameraTag.

namespace bb::tags {

// The target's bands, worth 1, 3 and 10 points (ordinary blocks are "good" too).
inline constexpr const char* good = "good";
inline constexpr const char* great = "great";
inline constexpr const char* perfect = "perfect";
/// The stick bounces off.
inline constexpr const char* metal = "metal";
/// Kills the ball (death metal, killing tree branches).
inline constexpr const char* death = "death";
/// Breaks under the poke and drops the ball.
inline constexpr const char* crate = "crate";
/// A turning tree log: scores like a crate.
inline constexpr const char* treeBranch = "treeBranch";
/// The ball rides it round.
inline constexpr const char* wheel = "wheel";
inline constexpr const char* wall = "wall";
/// The home tower's gift box: the stick stays in it.
inline constexpr const char* giftBox = "GiftBox";
inline constexpr const char* ball = "ball";

} // namespace bb::tags
