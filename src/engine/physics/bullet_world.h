#pragma once
// Private to src/engine/physics: the Bullet side of PhysicsWorld. Bullet types appear only here
// and in this folder's .cpp files.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace bb {
class Scene;
}

namespace bb::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toBb(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toBb(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

class World;
struct BodySlot;
struct ColliderSlot;

/// The user pointer of every Bullet collision object: what it stands for.
struct ObjectInfo {
    BodySlot* body = nullptr;         // the rigid body it moves with; null when static
    ColliderSlot* collider = nullptr; // set when the object stands for one collider
    uint32_t layers = 0;              // bits of its colliders' layers
    uint32_t meets = 0;               // layers those colliders collide with
};

/// A mesh collider's triangles as Bullet reads them, scaled, with their bounds worked out here
/// (as Bullet would, from the triangles' corners) so that its shape does not search for them.
struct TriangleData {
    TriangleData(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices, Vec3 scale);
    std::vector<btScalar> corners; // x, y, z of each vertex
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

struct ColliderSlot {
    int layer = 0;
    bool built = false;  // shape made for the current settings, owner, layer and scale
    bool placed = false; // in Bullet, standalone or as a child of the owner's compound
    World* world = nullptr;
    Collider* collider = nullptr;
    size_t index = 0; // in the world's list
    BodySlot* owner = nullptr;
    Vec3 scale;
    int childIndex = -1;
    std::unique_ptr<TriangleData> triangles;   // mesh colliders only
    std::unique_ptr<btCollisionShape> shape;   // after `triangles`: a mesh shape points into them
    std::unique_ptr<btCollisionObject> object; // standalone placement
    btTransform local = btTransform::getIdentity(); // pose in the owner's frame, for compound children
    ObjectInfo info;
};

struct BodySlot {
    World* world = nullptr;
    Rigidbody* rb = nullptr;
    size_t index = 0; // in the world's list
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children; // in compound child order
    ObjectInfo info;
    uint64_t transformVersion = 0;
    bool compoundDirty = true;
    Vec3 velocityBeforeStep;
};

/// One trigger or collision event, ready to hand to behaviours.
struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Collision forA, forB; // collisions only
};

/// What sync compares for every collider before every step and query, in one flat array.
struct ColliderWatch {
    const GameObject* go;
    uint64_t transformVersion;
    int layer; // as set on the object, unclamped
};

class World {
public:
    explicit World(Scene& scene);
    ~World();

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);

    /// Brings Bullet up to date with transforms, layers, owners and settings.
    void sync();
    void step(float dt);
    /// Rebuilds every collider's filtering after the layer matrix changed.
    void refilter();
    /// Makes the next sync rebuild this collider's shape and placement.
    void invalidate(ColliderSlot& s);

    /// Mass, inertia, kinematic flags and axis locks from the Rigidbody's settings.
    void applyMotionType(BodySlot& b);

    btDiscreteDynamicsWorld& bt() { return *dynamics_; }
    static ObjectInfo* infoOf(const btCollisionObject* o) { return static_cast<ObjectInfo*>(o->getUserPointer()); }
    /// The collider behind a Bullet object; `childIndex` picks a compound child.
    static Collider* colliderOf(const btCollisionObject* o, int childIndex);
    /// Builds a mesh's box tree if it has none yet. Mesh trees are built the first time
    /// something may touch the mesh (a pair in the broadphase, a query passing its filter): a
    /// tower level has hundreds of pieces the ball never nears, and building every tree at load
    /// was a third of a level change. A tree is the same whenever it is built.
    static void buildMeshTree(btCollisionObject& o);
    /// Whether a query with this mask and trigger rule sees `c`.
    bool accepts(const Collider& c, uint32_t layerMask, QueryTriggers triggers) const;

    Vec3 gravity{0, -9.81f, 0};
    uint32_t layerMatrix[PhysicsWorld::kLayerCount]; // bit b of row a: layers a and b meet
    bool kinematicContacts = false;
    bool layersCollide(int a, int b) const { return (layerMatrix[a] >> b) & 1u; }

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct TrackedPair {
        Collider* a;
        Collider* b;
        bool trigger;
    };
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> pointsForA;
        Vec3 impulseForA;
    };

    void syncCollider(ColliderSlot& s, ColliderWatch& w);
    void syncBody(BodySlot& b);
    BodySlot* findOwner(const Collider& c) const;
    void makeShape(ColliderSlot& s);
    void place(ColliderSlot& s);
    void unplace(ColliderSlot& s);
    void rebuildCompound(BodySlot& b);
    void updatePose(ColliderSlot& s);
    btTransform worldPose(const ColliderSlot& s) const;
    static btTransform bodyPose(const Rigidbody& rb);
    void prepareBodies(float dt);
    void writeBack();

    // contacts (bullet_contacts.cpp)
    std::map<PairKey, Touch> collectTouches() const;
    std::vector<ContactEvent> diffTouches(std::map<PairKey, Touch>& now);
    std::vector<ContactEvent> endPairsOf(const Collider& c);
    /// Wakes the bodies touching `c`: what rests on it must notice when it changes or goes.
    void wakeTouching(const Collider& c);
    ContactEvent makeEvent(ContactEvent::Kind kind, Collider& a, Collider& b, const Touch* touch) const;
    Vec3 velocityOf(const Collider& c) const;
    bool reportsCollision(const Collider& a, const Collider& b) const;
    void dispatch(std::vector<ContactEvent> events);
    void deliver(const ContactEvent& e);

    Scene& scene_;
    uint64_t syncedStamp_ = 0;
    bool shapesDirty_ = false;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<ColliderWatch> watches_; // one per collider, same order
    std::vector<uint32_t> spreadOrder_;  // the order sync visits them in, made when their count changes
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    bool ownersDirty_ = false;
    std::map<PairKey, TrackedPair> tracked_;
    std::vector<ContactEvent> queue_;
    bool dispatching_ = false;
};

} // namespace bb::physics_detail
