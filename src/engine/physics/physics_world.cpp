/*
 * Answers spatial queries and holds the layer and gravity settings on top of a Bullet world. A
 * query first rejects unusable input, then syncs the world with the scene, then runs a Bullet test
 * with a collector as callback. The collectors filter twice: meets() by layer for a whole Bullet
 * object, then accepts() for the single collider that was struck. Hits leave as RaycastHit values
 * built by describe(), overlaps as plain collider pointers.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <unordered_map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/log/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/scene/game_object.h"

namespace bb {

using physics_detail::toBb;
using physics_detail::toBt;
using physics_detail::World;

namespace {

bool validLayer(int l) { return l >= 0 && l < PhysicsWorld::kLayerCount; }

// Built by makeRay(), so dir has unit length and length is above 0 and at most kFar. Fractions
// from Bullet times length are therefore world distances.
struct Ray {
    Vec3 origin, dir;
    float length = 0;
    btVector3 from() const { return toBt(origin); }
    btVector3 to() const { return toBt(origin + dir * length); }
};

std::optional<Ray> makeRay(Vec3 origin, Vec3 direction, float maxDistance) {
    Vec3 dir = direction.normalized();
    float length = std::min(maxDistance, PhysicsWorld::kFar);
    // Written as !(length > 0) so that a NaN distance is refused along with zero and negative
    // ones. An infinite distance has already been cut to kFar.
    if (dir.sqrMagnitude() == 0 || !(length > 0)) return std::nullopt;
    return Ray{origin, dir, length};
}

RaycastHit describe(Collider& c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit h;
    h.collider = &c;
    h.gameObject = &c.gameObject();
    h.transform = &c.transform();
    h.rigidbody = c.attachedRigidbody();
    h.tag = c.gameObject().tag();
    h.point = point;
    h.normal = normal.normalized();
    h.distance = distance;
    return h;
}

// Whether a query with `mask` tests the object behind `proxy`; one it tests has its mesh tree.
bool meets(btBroadphaseProxy* proxy, uint32_t mask) {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* info = World::infoOf(object);
    if (!info || !(info->layers & mask)) return false;
    // Bullet asks needsCollision before it tests the shape, so the tree is ready in time, and
    // objects on masked-out layers do not cause a build.
    World::buildMeshTree(*object);
    return true;
}

// Filters by layer and trigger rule per collider (compound children included). Bullet's convex
// ray test already passes through a collider the ray starts inside.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const World& world;
    Ray ray;
    uint32_t mask;
    QueryTriggers triggers;
    bool all;
    std::vector<RaycastHit> hits;

    RayCollector(const World& w, Ray r, uint32_t m, QueryTriggers t, bool everything)
        : world(w), ray(r), mask(m), triggers(t), all(everything) {
        // Selects Bullet's GJK convex cast for rays in place of its default sub-simplex one.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return meets(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; a lone convex shape
        // comes without shape info, hence -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = World::colliderOf(r.m_collisionObject, child);
        // Handing back the fraction unchanged keeps the search range as it was, so a filtered
        // collider does not hide what lies behind it.
        if (!c || !world.accepts(*c, mask, triggers)) return m_closestHitFraction;
        // Bullet's convex cast reports a ray that starts inside a shape at fraction 0; like a ray
        // from inside, it strikes nothing there (the stick's ray starts inside the ball).
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        float distance = r.m_hitFraction * ray.length;
        RaycastHit hit = describe(*c, ray.origin + ray.dir * distance, toBb(n), distance);
        m_collisionObject = r.m_collisionObject;
        if (all) {
            // The closest fraction stays put here, so Bullet goes on reporting hits farther along
            // the ray.
            hits.push_back(std::move(hit));
            return m_closestHitFraction;
        }
        // Replacing the earlier hit is right without comparing: the lowered fraction makes Bullet
        // report nothing farther from then on.
        hits.assign(1, std::move(hit));
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const World& world;
    Ray ray;
    uint32_t mask;
    QueryTriggers triggers;
    std::optional<RaycastHit> hit;

    SweepCollector(const World& w, Ray r, uint32_t m, QueryTriggers t) : world(w), ray(r), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return meets(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = World::colliderOf(r.m_hitCollisionObject, child);
        // What the sphere already overlaps where it starts is not struck.
        if (!c || !world.accepts(*c, mask, triggers) || r.m_hitFraction <= 0) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Bullet gives the sweep's hit point in world space despite the member's name, so it is
        // not transformed. The distance is how far the sphere's centre travels: radius 1 swept
        // straight at a wall 5 away gives 4.
        hit = describe(*c, toBb(r.m_hitPointLocal), toBb(n), r.m_hitFraction * ray.length);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const World& world;
    const btCollisionObject* probe;
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;

    OverlapCollector(const World& w, const btCollisionObject* p, uint32_t m, QueryTriggers t)
        : world(w), probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return meets(proxy, mask); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports nearby points that do not touch yet; a positive distance means a
        // gap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either object of the pair, and the child index has to be taken
        // from the other side.
        bool otherIs1 = w0->getCollisionObject() == probe;
        const btCollisionObject* other = otherIs1 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = World::colliderOf(other, otherIs1 ? index1 : index0);
        // One collider can yield several contact points, so it is added just the first time.
        if (c && world.accepts(*c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : world_(std::make_unique<World>(scene)) {}

// Defined here, where World is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return world_->gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
    world_->gravity = g;
    world_->bt().setGravity(toBt(g));
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        logWarning("setLayerCollision: layers are 0..31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // The matrix holds one bit mask per layer and must stay symmetric, so both rows are written
    // before refilter(). Turning off 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. The
    // unsigned 1u keeps the shift valid for layer 31.
    auto set = [&](int row, int col) {
        if (collide) world_->layerMatrix[row] |= 1u << col;
        else world_->layerMatrix[row] &= ~(1u << col);
    };
    set(a, b);
    set(b, a);
    world_->refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // The range check comes first, so a bad layer reads as not colliding and does not reach the
    // matrix.
    return validLayer(a) && validLayer(b) && world_->layersCollide(a, b);
}

void PhysicsWorld::setKinematicContacts(bool on) { world_->kinematicContacts = on; }

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                                QueryTriggers triggers) {
    auto ray = makeRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    // Picks up objects moved since the last step. It comes after the input check, so a refused ray
    // costs no sync.
    world_->sync();
    RayCollector cb(*world_, *ray, uint32_t(layerMask), triggers, false);
    world_->bt().rayTest(ray->from(), ray->to(), cb);
    if (cb.hits.empty()) return std::nullopt;
    return std::move(cb.hits.front());
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                                 QueryTriggers triggers) {
    auto ray = makeRay(origin, direction, maxDistance);
    if (!ray) return {};
    world_->sync();
    RayCollector cb(*world_, *ray, uint32_t(layerMask), triggers, true);
    world_->bt().rayTest(ray->from(), ray->to(), cb);
    // A mesh can be struck more than once; keep each collider's nearest hit.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // Needs the sorted order, as the first hit seen for a collider is the one kept. Hits on A at
    // 2, B at 5 and A at 7 come out as A at 2 and B at 5.
    std::vector<RaycastHit> out;
    for (auto& h : cb.hits)
        if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
            out.push_back(std::move(h));
    return out;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   int32_t layerMask, QueryTriggers triggers) {
    auto ray = makeRay(origin, direction, maxDistance);
    if (!ray || !(radius > 0)) return std::nullopt;
    world_->sync();
    btSphereShape sphere(radius);
    SweepCollector cb(*world_, *ray, uint32_t(layerMask), triggers);
    // Only the position changes along the sweep; a sphere needs no rotation.
    btTransform from(btQuaternion::getIdentity(), ray->from()), to(btQuaternion::getIdentity(), ray->to());
    world_->bt().convexSweepTest(&sphere, from, to, cb);
    return cb.hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, int32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return {};
    world_->sync();
    btSphereShape sphere(radius);
    // A temporary object that is not added to the world: contactTest checks it against the objects
    // already there. It points at the local sphere, which must outlive the call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector cb(*world_, &probe, uint32_t(layerMask), triggers);
    world_->bt().contactTest(&probe, cb);
    return cb.found;
}

void PhysicsWorld::syncTransforms() { world_->sync(); }

void PhysicsWorld::fixedStep(float dt) { world_->step(dt); }

} // namespace bb
