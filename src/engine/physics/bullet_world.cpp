#include "engine/physics/bullet_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb::physics_detail {

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kLinearSleep = 0.1f;  // units/s
constexpr float kAngularSleep = 0.1f; // rad/s
constexpr float kFriction = 0.6f;
constexpr float kRestingPenetration = 0.005f; // units
constexpr int kPoolSize = 256;             // manifolds, collision algorithms

uint32_t layerBit(int layer) { return 1u << layer; }

// Removes the slot at `i` by moving the last one into its place.
template <class Slot> void swapRemove(std::vector<std::unique_ptr<Slot>>& slots, size_t i) {
    slots[i] = std::move(slots.back());
    slots[i]->index = i;
    slots.pop_back();
}

constexpr uint64_t kNeverSeen = 0; // transform versions start at 1

// Pairs inside one body never meet, nor pairs with no body at all (static against static).
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = World::infoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = World::infoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->body == b->body) return false;
        return (a->layers & b->meets) && (b->layers & a->meets);
    }
};

// A compound body's children may sit on different layers; Bullet asks per child pair.
bool childPairMeets(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderSlot*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderSlot*>(s1->getUserPointer());
    if (!a || !b) return true;
    return a->world->layersCollide(a->layer, b->layer);
}

void buildTreesThenMeet(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    World::buildMeshTree(*static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    World::buildMeshTree(*static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec3 atLeast(Vec3 v, float m) { return {std::max(v.x, m), std::max(v.y, m), std::max(v.z, m)}; }

Vec3 centerOf(const Collider& c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return box->center();
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return sphere->center();
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) return capsule->center();
    return {};
}

bool nearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Drag as a per-second damping: velocity shrinks by 1 / (1 + drag * dt) each step.
float dampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// 0 .. count-1 in bit-reversed order (0, half, quarter, three quarters, ...), so that neighbours
// in the list come far apart.
void spreadOrder(size_t count, std::vector<uint32_t>& order) {
    order.clear();
    int bits = 0;
    while ((size_t(1) << bits) < count) ++bits;
    for (size_t k = 0; k < (size_t(1) << bits); ++k) {
        size_t i = 0;
        for (int b = 0; b < bits; ++b)
            if (k >> b & 1) i |= size_t(1) << (bits - 1 - b);
        if (i < count) order.push_back(uint32_t(i));
    }
}

} // namespace

TriangleData::TriangleData(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& triangleIndices, Vec3 scale)
    : indices(triangleIndices.begin(), triangleIndices.end()) {
    static_assert(sizeof(btScalar) == sizeof(float), "the corners are handed to Bullet as floats");
    corners.reserve(vertices.size() * 3);
    for (Vec3 v : vertices) {
        Vec3 c = bb::scale(v, scale);
        corners.insert(corners.end(), {c.x, c.y, c.z});
    }
    btIndexedMesh mesh;
    mesh.m_numTriangles = int(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = int(vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(corners.data());
    mesh.m_vertexStride = 3 * sizeof(btScalar);
    array.addIndexedMesh(mesh, PHY_INTEGER);
    // The corners' extremes, as the shape's own search over the triangles finds them (a concave
    // shape has no margin).
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i : indices) {
        btVector3 c(corners[size_t(i) * 3], corners[size_t(i) * 3 + 1], corners[size_t(i) * 3 + 2]);
        lo.setMin(c);
        hi.setMax(c);
    }
    array.setPremadeAabb(lo, hi);
}

World::World(Scene& scene) : scene_(scene) {
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
    // Bullet's default pools hold 4,096 manifolds and algorithms (megabytes, cleared at every
    // scene load); a level touches a few dozen at once, and a full pool only falls back to the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(buildTreesThenMeet);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    filter_ = std::make_unique<LayerFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders only move when their Transform does; sync refreshes their boxes then.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setGravity(toBt(gravity));
    // Resting contacts settle this far inside: at exactly zero, Bullet's compound bodies drop and
    // re-find the contact every other step, which keeps them from sleeping and repeats
    // OnCollisionEnter.
    dynamics_->getSolverInfo().m_linearSlop = kRestingPenetration;
    gCompoundChildShapePairCallback = childPairMeets;
    gCompoundCompoundChildShapePairCallback = childPairMeets;
}

World::~World() {
    // Components leave before their scene's systems go; this only covers a world torn down early.
    for (auto& s : colliders_) {
        unplace(*s);
        s->collider->slot_ = nullptr;
    }
    for (auto& b : bodies_) {
        dynamics_->removeRigidBody(b->body.get());
        b->rb->slot_ = nullptr;
    }
}

// ---- registration

void World::add(Collider& c) {
    shapesDirty_ = true;
    if (c.slot_) return;
    auto s = std::make_unique<ColliderSlot>();
    s->world = this;
    s->collider = &c;
    s->index = colliders_.size();
    c.slot_ = s.get();
    colliders_.push_back(std::move(s));
    watches_.push_back({&c.gameObject(), kNeverSeen, 0});
}

void World::remove(Collider& c) {
    shapesDirty_ = true;
    ColliderSlot* s = c.slot_;
    if (!s) return;
    unplace(*s);
    std::vector<ContactEvent> exits = endPairsOf(c);
    c.slot_ = nullptr;
    watches_[s->index] = watches_.back();
    watches_.pop_back();
    swapRemove(colliders_, s->index);
    dispatch(std::move(exits));
}

void World::add(Rigidbody& rb) {
    shapesDirty_ = true;
    if (rb.slot_) return;
    auto b = std::make_unique<BodySlot>();
    b->world = this;
    b->rb = &rb;
    b->index = bodies_.size();
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->compound.get());
    info.m_startWorldTransform = bodyPose(rb);
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kLinearSleep;
    info.m_angularSleepingThreshold = kAngularSleep;
    b->body = std::make_unique<btRigidBody>(info);
    b->info.body = b.get();
    b->body->setUserPointer(&b->info);
    b->body->setLinearVelocity(toBt(rb.velocity_));
    b->body->setAngularVelocity(toBt(rb.angularVelocity_));
    b->transformVersion = rb.transform().worldVersion();
    rb.slot_ = b.get();
    applyMotionType(*b);
    dynamics_->addRigidBody(b->body.get());
    bodies_.push_back(std::move(b));
    ownersDirty_ = true; // colliders at and below it now move with it
}

void World::remove(Rigidbody& rb) {
    shapesDirty_ = true;
    BodySlot* b = rb.slot_;
    if (!b) return;
    rb.velocity_ = toBb(b->body->getLinearVelocity());
    rb.angularVelocity_ = toBb(b->body->getAngularVelocity());
    for (auto& s : colliders_)
        if (s->owner == b) {
            unplace(*s);
            s->owner = nullptr;
            invalidate(*s);
        }
    dynamics_->removeRigidBody(b->body.get());
    rb.slot_ = nullptr;
    swapRemove(bodies_, b->index);
    ownersDirty_ = true;
}

// ---- sync

void World::sync() {
    // Nothing moved, changed layer, joined, left or changed shape since the last sync.
    if (!ownersDirty_ && !shapesDirty_ && scene_.changeStamp() == syncedStamp_) return;
    syncedStamp_ = scene_.changeStamp();
    shapesDirty_ = false;
    // In a spread order: Bullet's box tree never rebalances, and a level's pieces placed in the
    // order they are laid would make it as deep as the tower (slow to add to and to query).
    if (spreadOrder_.size() != watches_.size()) spreadOrder(watches_.size(), spreadOrder_);
    for (uint32_t i : spreadOrder_) {
        ColliderWatch& w = watches_[i];
        if (!ownersDirty_ && w.transformVersion == w.go->transform().worldVersion() && w.layer == w.go->layer()) continue;
        syncCollider(*colliders_[i], w);
    }
    ownersDirty_ = false;
    for (auto& b : bodies_) syncBody(*b);
}

void World::refilter() {
    for (auto& s : colliders_) invalidate(*s);
}

void World::invalidate(ColliderSlot& s) {
    s.built = false;
    shapesDirty_ = true;
    watches_[s.index].transformVersion = kNeverSeen;
}

BodySlot* World::findOwner(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_) return rb->slot_;
    return nullptr;
}

void World::syncCollider(ColliderSlot& s, ColliderWatch& w) {
    uint64_t version = w.go->transform().worldVersion();
    bool moved = version != w.transformVersion;
    w.transformVersion = version;
    w.layer = w.go->layer();
    int layer = std::clamp(w.layer, 0, PhysicsWorld::kLayerCount - 1);
    Collider& c = *s.collider;
    BodySlot* owner = findOwner(c);
    Vec3 scale = c.transform().lossyScale();
    if (!s.built || owner != s.owner || layer != s.layer || !(scale == s.scale)) {
        unplace(s);
        s.owner = owner;
        s.layer = layer;
        s.scale = scale;
        makeShape(s);
        place(s);
        s.built = true;
    } else if (moved) {
        updatePose(s);
    }
}

void World::syncBody(BodySlot& b) {
    if (b.compoundDirty) rebuildCompound(b);
    const Transform& t = b.rb->transform();
    if (t.worldVersion() == b.transformVersion) return;
    b.transformVersion = t.worldVersion();
    btTransform pose = bodyPose(*b.rb);
    b.body->setWorldTransform(pose);
    if (!b.rb->isKinematic()) {
        // Moved by game code: a teleport, not motion; kinematic bodies keep the old pose so that
        // Bullet derives their velocity from the move.
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    dynamics_->updateSingleAabb(b.body.get());
}

void World::makeShape(ColliderSlot& s) {
    s.shape.reset();
    s.triangles.reset();
    const Collider& c = *s.collider;
    Vec3 scale = absVec(s.scale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        s.shape = std::make_unique<btBoxShape>(toBt(atLeast(bb::scale(absVec(box->size()), scale) * 0.5f, kMinExtent)));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        s.shape = std::make_unique<btSphereShape>(std::max(sphere->worldRadius(), kMinExtent));
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        float r = std::max(capsule->worldRadius(), kMinExtent);
        float cylinder = std::max(capsule->worldHeight() - 2 * r, 0.0f);
        switch (capsule->direction()) {
        case CapsuleCollider::Axis::X: s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case CapsuleCollider::Axis::Y: s.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
        case CapsuleCollider::Axis::Z: s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        }
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        if (idx.size() < 3) return; // nothing to collide with
        s.triangles = std::make_unique<TriangleData>(v, idx, s.scale);
        s.shape = std::make_unique<btBvhTriangleMeshShape>(&s.triangles->array, true, false);
        if (s.owner && !s.owner->rb->isKinematic())
            logWarning("MeshCollider on " + c.gameObject().name() + " does not move its dynamic body");
    }
    if (s.shape) s.shape->setUserPointer(&s);
}

void World::buildMeshTree(btCollisionObject& o) {
    btCollisionShape* shape = o.getCollisionShape();
    if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return;
    auto* mesh = static_cast<btBvhTriangleMeshShape*>(shape);
    if (!mesh->getOptimizedBvh()) mesh->buildOptimizedBvh();
}

void World::place(ColliderSlot& s) {
    if (!s.shape) return;
    bool mesh = dynamic_cast<const MeshCollider*>(s.collider) != nullptr;
    if (s.owner && !s.collider->isTrigger() && !mesh) {
        s.local = bodyPose(*s.owner->rb).inverse() * worldPose(s);
        s.owner->children.push_back(&s);
        s.owner->compoundDirty = true;
        s.placed = true;
        return;
    }
    // Triggers, meshes and static colliders stand alone; those on a body follow their Transform.
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(s.shape.get());
    obj->setWorldTransform(worldPose(s));
    obj->setFriction(kFriction);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    s.info = ObjectInfo{s.owner, &s, layerBit(s.layer), layerMatrix[s.layer]};
    obj->setUserPointer(&s.info);
    dynamics_->addCollisionObject(obj.get());
    // Static ones rest (no box refresh each step, no static-static tests); those on a body stay awake.
    obj->forceActivationState(s.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.object = std::move(obj);
    s.placed = true;
}

void World::unplace(ColliderSlot& s) {
    if (!s.placed) return;
    s.placed = false;
    wakeTouching(*s.collider);
    if (s.object) {
        dynamics_->removeCollisionObject(s.object.get());
        s.object.reset();
        return;
    }
    BodySlot& b = *s.owner;
    std::erase(b.children, &s);
    // Out of the compound at once: the shape may be freed before the next sync.
    b.compound->removeChildShape(s.shape.get());
    b.compoundDirty = true;
}

void World::rebuildCompound(BodySlot& b) {
    dynamics_->removeRigidBody(b.body.get());
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.info.layers = 0;
    b.info.meets = 0;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderSlot& c = *b.children[i];
        c.childIndex = int(i);
        b.compound->addChildShape(c.local, c.shape.get());
        b.info.layers |= layerBit(c.layer);
        b.info.meets |= layerMatrix[c.layer];
    }
    b.compoundDirty = false;
    applyMotionType(b);
    dynamics_->addRigidBody(b.body.get());
}

void World::updatePose(ColliderSlot& s) {
    if (!s.placed) return;
    if (s.object) {
        s.object->setWorldTransform(worldPose(s));
        dynamics_->updateSingleAabb(s.object.get());
        return;
    }
    btTransform local = bodyPose(*s.owner->rb).inverse() * worldPose(s);
    if (nearlySame(local, s.local)) return; // moved with its body
    s.local = local;
    if (s.owner->compoundDirty) return;
    s.owner->compound->updateChildTransform(s.childIndex, local, true);
    dynamics_->updateSingleAabb(s.owner->body.get());
}

btTransform World::worldPose(const ColliderSlot& s) const {
    const Transform& t = s.collider->transform();
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(centerOf(*s.collider))));
}

btTransform World::bodyPose(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

void World::applyMotionType(BodySlot& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    bool wasKinematic = body.isKinematicObject();
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (wasKinematic != rb.isKinematic()) {
        // The velocity Bullet derives from a kinematic body's moves is not its own to keep.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (rb.isKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0.4f * rb.mass(), 0.4f * rb.mass(), 0.4f * rb.mass()); // a unit sphere when shapeless
        if (b.children.size() == 1) {
            // One shape: its own inertia, moved to the body's origin.
            const ColliderSlot& c = *b.children[0];
            c.shape->calculateLocalInertia(rb.mass(), inertia);
            btVector3 d = c.local.getOrigin();
            inertia += rb.mass() * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                             d.x() * d.x() + d.y() * d.y());
        } else if (!b.children.empty()) {
            b.compound->calculateLocalInertia(rb.mass(), inertia);
        }
        body.setCollisionFlags(flags);
        body.setMassProps(rb.mass(), inertia);
        body.updateInertiaTensor();
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    Freeze f = rb.constraints();
    body.setLinearFactor(btVector3(has(f, Freeze::PositionX) ? 0 : 1, has(f, Freeze::PositionY) ? 0 : 1,
                                   has(f, Freeze::PositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(has(f, Freeze::RotationX) ? 0 : 1, has(f, Freeze::RotationY) ? 0 : 1,
                                    has(f, Freeze::RotationZ) ? 0 : 1));
}

// ---- stepping

void World::step(float dt) {
    sync();
    prepareBodies(dt);
    dynamics_->stepSimulation(dt, 0);
    writeBack();
    auto touches = collectTouches();
    dispatch(diffTouches(touches));
}

void World::prepareBodies(float dt) {
    for (auto& b : bodies_) {
        const Rigidbody& rb = *b->rb;
        btRigidBody& body = *b->body;
        b->velocityBeforeStep = toBb(body.getLinearVelocity());
        if (rb.isKinematic()) continue;
        // Per body, as Bullet only hands world gravity to bodies awake when it is set.
        body.setGravity(rb.useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
        body.setDamping(dampingFor(rb.drag(), dt), dampingFor(rb.angularDrag(), dt));
    }
}

void World::writeBack() {
    // Outer bodies first: writing a parent moves its children, which then write their own pose.
    std::vector<std::pair<int, BodySlot*>> moving;
    for (auto& b : bodies_)
        if (!b->rb->isKinematic() && b->body->isActive()) {
            int depth = 0;
            for (const Transform* t = b->rb->transform().parent(); t; t = t->parent()) ++depth;
            moving.emplace_back(depth, b.get());
        }
    std::stable_sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, b] : moving) {
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->rb->transform();
        t.setPosition(toBb(pose.getOrigin()));
        t.setRotation(toBb(pose.getRotation()));
    }
    // After all of them, so a body moved by a parent's write-back counts as unmoved too.
    for (auto& b : bodies_)
        if (!b->rb->isKinematic()) b->transformVersion = b->rb->transform().worldVersion();
}

// ---- lookups

Collider* World::colliderOf(const btCollisionObject* o, int childIndex) {
    ObjectInfo* info = o ? infoOf(o) : nullptr;
    if (!info) return nullptr;
    if (info->collider) return info->collider->collider;
    const auto& children = info->body->children;
    if (childIndex < 0 || size_t(childIndex) >= children.size()) return nullptr;
    return children[size_t(childIndex)]->collider;
}

bool World::accepts(const Collider& c, uint32_t layerMask, QueryTriggers triggers) const {
    if (!c.slot_ || !(layerMask & layerBit(c.slot_->layer))) return false;
    return triggers == QueryTriggers::Include || !c.isTrigger();
}

} // namespace bb::physics_detail
