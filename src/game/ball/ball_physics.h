#pragma once
// The physical side of the ball's body, and of blocks built in code.
// (A file of its own: the engine's physics and render headers both define Bounds for now.)

namespace bb {

class GameObject;

/// The body's collider and a rigid body that only spins: the flight moves the ball by hand,
/// and the collider sets off coins, rings and gates.
void addBallPhysics(GameObject& body, float radius);
/// A unit box collider (the object's scale sizes it), for blocks made in code.
void addBoxCollider(GameObject& block);

} // namespace bb
