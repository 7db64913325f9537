#pragma once
// Connects the level's objects to the ball's hooks: blocks far below crumble into their pieces,
// glass shatters into shards. Earlier hooks are kept and still called first. Also the rules of
// the flying debris those breakages leave.
namespace bb {

class BallStage;
class GameObject;
class Scene;

/// Flying debris lives on this layer: the stick's ray skips it, it passes through the structure
/// and the ball (so a falling tower or a ball is never knocked about by splinters) and it never
/// reaches the triggers of coins and keys (layer 8).
inline constexpr int kDebrisLayer = 2;
/// Seconds a broken piece keeps falling before it is removed.
inline constexpr float kDebrisLifetime = 4;
/// Torque a piece flying apart is set spinning with, about a random axis.
inline constexpr float kDebrisTumble = 150;

/// Puts `piece` on the debris layer and makes sure its scene's physics keeps debris to itself.
void useDebrisLayer(GameObject& piece);
/// A piece that has just been set loose: it is removed once it has fallen out of the picture.
void expire(GameObject& piece);

void connectLevelObjects(BallStage& stage);

} // namespace bb
