/*
 * Forwards a body's settings, velocities, forces and sleep state to its Bullet counterpart.
 * Setters keep their value in a field, so it holds even with no slot, and those that need the
 * Bullet body fetch it through live(), which syncs the world first. Forces and torques are not
 * stored: without a slot, or on a kinematic body, they are dropped.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

using physics_detail::toBb;
using physics_detail::toBt;

namespace {

// The Bullet body up to date with transforms and colliders, or null when not in a world.
btRigidBody* live(physics_detail::BodySlot* slot) {
    // The body is read after the sync, so callers get the one the sync leaves in place. A non-null
    // result also tells them that slot_ may be dereferenced.
    if (!slot) return nullptr;
    slot->world->sync();
    return slot->body.get();
}

} // namespace

void Rigidbody::OnEnable() { scene().system<PhysicsWorld>().detail().add(*this); }

void Rigidbody::OnDisable() {
    if (auto* w = scene().findSystem<PhysicsWorld>()) w->detail().remove(*this);
}

void Rigidbody::setMass(float kg) {
    // Kept above zero because Bullet takes a mass of 0 to mean an immovable body.
    mass_ = std::max(kg, 1e-7f);
    if (live(slot_)) slot_->world->applyMotionType(*slot_);
}

void Rigidbody::setDrag(float d) { drag_ = std::max(d, 0.0f); }

void Rigidbody::setAngularDrag(float d) { angularDrag_ = std::max(d, 0.0f); }

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    // A sleeping body is not simulated, so it has to be woken for the change to show.
    if (btRigidBody* b = live(slot_)) b->activate(true);
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (btRigidBody* b = live(slot_)) {
        slot_->world->applyMotionType(*slot_);
        b->activate(true);
    }
}

void Rigidbody::setConstraints(Freeze f) {
    constraints_ = f;
    if (live(slot_)) slot_->world->applyMotionType(*slot_);
}

// Reads the simulated value without a sync; the field serves just while there is no slot.
Vec3 Rigidbody::velocity() const { return slot_ ? toBb(slot_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    if (btRigidBody* b = live(slot_); b && !isKinematic_) {
        b->setLinearVelocity(toBt(v));
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const { return slot_ ? toBb(slot_->body->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (btRigidBody* b = live(slot_); b && !isKinematic_) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) { applyForce(force, mode); }

void Rigidbody::applyForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = live(slot_);
    if (!b || isKinematic_) return;
    b->activate(true);
    btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Bullet divides by mass, so multiplying first cancels it: 2 units/s^2 on mass 5 becomes a
    // force of 10 and still accelerates by 2.
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * mass_); break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) { applyTorque(torque, mode); }

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) { applyTorque(transform().rotation() * torque, mode); }

void Rigidbody::applyTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = live(slot_);
    if (!b || isKinematic_) return;
    b->activate(true);
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
        // Spread over one fixed step, inertia ignored.
        t *= engine().time().fixedDeltaTime;
        [[fallthrough]];
    case ForceMode::VelocityChange:
        // Setting the velocity directly skips the angular factor, so it is applied here; an axis
        // with factor 0 gains no spin.
        b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
        break;
    }
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    Vec3 center = transform().position();
    float distance = (center - position).magnitude();
    if (radius > 0 && distance >= radius) return;
    // Falls off linearly: force 100 and radius 10 at distance 4 give 60. A radius of 0 or less
    // means full force at any distance.
    float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
    // Lowers the source for the direction alone; the falloff above uses the real position. A blast
    // 3 to the side with a modifier of 3 pushes 45 degrees upward.
    Vec3 from = position - Vec3::up() * upwardsModifier;
    Vec3 dir = (center - from).normalized();
    if (dir.sqrMagnitude() == 0) dir = Vec3::up(); // at the very centre: straight up
    applyForce(dir * strength, mode);
}

bool Rigidbody::isSleeping() const {
    return slot_ && !isKinematic_ && slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    btRigidBody* b = live(slot_);
    if (!b || isKinematic_) return;
    // Both velocities are cleared first, or the body would carry on with its old motion when
    // woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = live(slot_)) b->activate(true);
}

} // namespace bb
