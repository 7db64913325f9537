#pragma once
// Values that physics queries and contact callbacks hand to game code.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/object.h"

namespace bb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Layer mask with every layer set.
inline constexpr int32_t kAllLayers = -1;

/// How a force or torque is applied to a rigid body.
enum class ForceMode {
    Force,          ///< newtons (newton metres), spread over the next fixed step; mass counts
    Acceleration,   ///< units/s^2 (rad/s^2) over the next fixed step; mass ignored
    Impulse,        ///< newton seconds, at once; mass counts
    VelocityChange, ///< units/s (rad/s), at once; mass ignored
};

/// Whether queries see trigger colliders.
enum class QueryTriggers { Include, Ignore };

/// What a ray or sphere cast struck. The references read as empty once their objects are gone.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject; ///< the collider's object
    Ref<Transform> transform;   ///< the collider's transform
    Ref<Rigidbody> rigidbody;   ///< the body the collider belongs to, if any
    std::string tag;            ///< the collider object's tag
    Vec3 point;                 ///< world position of the hit
    Vec3 normal;                ///< surface normal at the hit, unit length
    float distance = 0;         ///< from the origin along the ray, world units
};

/// One point of a contact.
struct ContactPoint {
    Vec3 point;              ///< world position
    Vec3 normal;             ///< unit, pointing from the other collider toward the receiver's
    float separation = 0;    ///< negative while penetrating, world units
};

/// A collision as seen from one side: everything here describes the other side.
struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;   ///< empty when the other side is static
    Ref<Transform> transform;
    Vec3 relativeVelocity;      ///< other body's velocity minus the receiver's, units/s, before the step
    Vec3 impulse;               ///< total impulse the step applied, newton seconds, toward the receiver
    std::vector<ContactPoint> contacts;
};

} // namespace bb
