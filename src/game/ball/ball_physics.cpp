/*
 * Gives the ball's body a sphere collider and a rigid body free of gravity and fixed in position,
 * so torque spins it without moving it.
 */
#include "game/ball/ball_physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace bb {

void addBallPhysics(GameObject& body, float radius) {
    body.addComponent<SphereCollider>(radius);
    Rigidbody& rb = body.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setConstraints(Freeze::Position);
}

void addBoxCollider(GameObject& block) { block.addComponent<BoxCollider>(); }

} // namespace bb
