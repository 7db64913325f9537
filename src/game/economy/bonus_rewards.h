#pragma once
// The coin side of a gameplay scene's end: the last poke bursts the struck bonus block into
// coins that fly into the coin counter, and the level-end machine finishes the level once the
// ball has dropped out of the picture. The coins aim at the counter `CoinTextAppear` pops (at
// the top-right corner while there is none), and until an end screen fills in the reward
// stage's hook the level's end banks the coins and advances by itself.
namespace bb {

class BallStage;
class Scene;
struct GameData;

/// Moves the level's coins into the player's total, once.
void bankLevelCoins(GameData& data);

/// Wires the final poke, the coin sounds, the counter and the level end of `scene`. Reward-stage
/// hooks already set (by the screens) are kept.
void installBonusRewards(Scene& scene, BallStage& stage);

} // namespace bb
