#pragma once
// A rigid body: moved by the simulation (dynamic) or by its Transform (kinematic). Dynamic bodies
// write their pose back to the Transform after each step. The colliders on its object and below
// it (up to the next Rigidbody) make its shape.
#include <cstdint>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace bb {

namespace physics_detail {
struct BodySlot;
class World;
} // namespace physics_detail

/// Axes a body may not move along or turn about, in world space.
enum class Freeze : uint32_t {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};
constexpr Freeze operator|(Freeze a, Freeze b) { return Freeze(uint32_t(a) | uint32_t(b)); }
constexpr bool has(Freeze set, Freeze flag) { return (uint32_t(set) & uint32_t(flag)) != 0; }

class Rigidbody : public Component {
public:
    /// Kilograms, above zero.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Linear damping per second (0 = none).
    float drag() const { return drag_; }
    void setDrag(float d);
    /// Angular damping per second.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// A kinematic body ignores forces and follows its Transform; it still pushes dynamic bodies
    /// and sets off triggers. May be switched at any time.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    Freeze constraints() const { return constraints_; }
    void setConstraints(Freeze f);

    /// Units per second, world space.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    /// Force at the centre of mass, world space; wakes the body. Ignored while kinematic.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Torque about world axes.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Torque about the body's own axes.
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position`. The strength falls off linearly from `force` at the
    /// centre to zero at `radius` (world units); beyond it nothing happens. A radius of 0 pushes
    /// at full force at any distance. The push comes from `upwardsModifier` units below
    /// `position`, which lifts what it strikes (a negative value presses down).
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// A resting body sleeps until something touches it, a force reaches it or it is woken.
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::World;
    void applyForce(Vec3 force, ForceMode mode);
    void applyTorque(Vec3 torque, ForceMode mode);
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Freeze constraints_ = Freeze::None;
    Vec3 velocity_, angularVelocity_; // kept while the body is not in a world
    physics_detail::BodySlot* slot_ = nullptr;
};

} // namespace bb
