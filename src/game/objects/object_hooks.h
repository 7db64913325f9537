#pragma once
// Connects the level's objects to the ball's hooks: a landing on a crate breaks it, blocks far
// below crumble into their pieces, glass shatters into shards. Earlier hooks are kept and still
// called first.
namespace bb {

class BallStage;
class Scene;

/// Flying debris lives on this layer: the stick's ray skips it, and it never reaches the
/// triggers of coins and keys (layer 8).
inline constexpr int kDebrisLayer = 2;

void connectLevelObjects(Scene& scene, BallStage& stage);

} // namespace bb
