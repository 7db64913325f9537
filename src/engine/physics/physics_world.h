#pragma once
// The scene's physics: rigid bodies, colliders, queries and contact callbacks, on Bullet.
//
// Each fixed step: transforms, layers and collider settings are read into the simulation, the
// world steps, dynamic bodies write their pose back, then the contact callbacks run
// (OnTriggerEnter/Stay/Exit, OnCollisionEnter) on the behaviours of both objects and of the
// rigid bodies' objects. Callbacks never run inside the solver, so they may change or destroy
// anything. Queries read the transforms as they stand when called.
//
// Triggers need a rigid body (kinematic is enough) on one side of the pair. Collision callbacks
// need a dynamic body on one side, unless kinematic contacts are switched on.
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/scene_system.h"

namespace bb {

class Scene;
namespace physics_detail {
class World;
}

class PhysicsWorld : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::Physics;
    /// Layers are 0..31.
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// Units/s^2; (0, -9.81, 0) unless set.
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    /// Whether colliders on layers `a` and `b` meet (both ways). All pairs meet unless set.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    /// Also report OnCollisionEnter between a kinematic body and static colliders or other
    /// kinematic bodies. Off by default, as nothing pushes either side.
    void setKinematicContacts(bool on);

    /// Nearest collider along the ray within `maxDistance`, on a layer in `layerMask`. A ray that
    /// starts inside a collider does not hit that collider. `direction` need not be unit length.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kFar,
                                      int32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Include);
    /// Every collider along the ray (one hit each), nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kFar,
                                       int32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include);
    /// A sphere of `radius` swept along the ray; the nearest collider it touches.
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kFar,
                                         int32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include);
    /// Colliders that overlap the sphere. The pointers are valid until the end of the frame.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include);

    /// Reads transforms, layers and settings into the simulation now; steps and queries do it
    /// themselves.
    void syncTransforms();

    void fixedStep(float dt) override;

    /// The longest ray the queries trace, world units.
    static constexpr float kFar = 1.0e5f;

    /// The Bullet side, for this module's components; opaque elsewhere.
    physics_detail::World& detail() { return *world_; }

private:
    std::unique_ptr<physics_detail::World> world_;
};

} // namespace bb
