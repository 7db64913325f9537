#pragma once
// The party poppers either side of the finish line: a striped cone that fires a shower of
// paper confetti when the goal is passed.
namespace bb {

class GameObject;

/// Makes the cones' shared meshes and materials, so that the first level does not pay for them.
void makeConfettiConeLooks();

/// Gives the (empty) cone object its popper and confetti; `lean` tips it toward the middle
/// (degrees about z).
void dressConfettiCone(GameObject& cone, float lean);

/// Fires the cone's confetti.
void playConfetti(GameObject& cone);

} // namespace bb
