#pragma once
// The bonus scene's own part: a ring of wooden crates turning in front of the ball at its height,
// and the ball's poke on one of them handed to the ring.
namespace bb {

class BallStage;
class BonusCrateMovement;
class Scene;

/// The ring's shape: crates around a circle about a vertical axis, the front one within the
/// stick's reach of the ball's resting spot.
struct CrateRingShape {
    int count = 12;
    float radius = 6;
    float crateSize = 2.2f;
    /// Where the crates rest, before their bob: a little above the ball, so the lowest of the
    /// wave still clears the ground.
    float height = 2.3f;
};

/// Builds the ring in `scene` (the crates, their state machines and `BonusCrateMovement`).
BonusCrateMovement& buildCrateRing(Scene& scene, const CrateRingShape& shape = {});

/// In a bonus scene ("Bonus" or "Bonus_New"): builds the ring, hands it to the controller as
/// `bonusCrates` and passes the ball's crate and branch pokes to it. Elsewhere does nothing.
void installBonusLevel(Scene& scene, BallStage& stage);

} // namespace bb
