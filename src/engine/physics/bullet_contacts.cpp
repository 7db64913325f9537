// Turning Bullet's contact manifolds into trigger and collision callbacks.
#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb::physics_detail {

namespace {

// The lower instance id always comes first, so a pair has one key whichever way round Bullet
// reports it: ids 9 and 4 give {4, 9} both ways.
std::pair<uint64_t, uint64_t> keyOf(const Collider& a, const Collider& b) {
    return a.instanceId() < b.instanceId() ? std::pair{a.instanceId(), b.instanceId()}
                                           : std::pair{b.instanceId(), a.instanceId()};
}

Rigidbody* bodyOf(const Collider& c) { return c.attachedRigidbody(); }

} // namespace

// Folds every contact point of the last step into one Touch per collider pair. Two compound bodies
// share one manifold, so its points can belong to several pairs, and one pair can also collect
// points from several manifolds.
std::map<World::PairKey, World::Touch> World::collectTouches() const {
    std::map<PairKey, Touch> touches;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // The index picks the child collider when the object is a compound body; for a
            // standalone object colliderOf ignores it.
            Collider* c0 = colliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = colliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->isTrigger() || c1->isTrigger();
            // Triggers count only real overlap; solid contacts keep their near points so a
            // body at rest does not flicker in and out of touching.
            if (trigger && p.getDistance() > 0) continue;
            // The first point of a pair creates the entry; later points find it, rewrite the same
            // a, b and trigger, and add their point and impulse.
            Touch& t = touches[keyOf(*c0, *c1)];
            // Must order the two as keyOf does, since the normal and impulse signs below depend on
            // which collider is a.
            bool firstIs0 = c0->instanceId() < c1->instanceId();
            t.a = firstIs0 ? c0 : c1;
            t.b = firstIs0 ? c1 : c0;
            t.trigger = trigger;
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            btVector3 n = firstIs0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            Vec3 point = toBb((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            t.pointsForA.push_back({point, toBb(n), p.getDistance()});
            // Sums the normal impulses only, as pushes on a: a normal of (0, 1, 0) with impulse 3
            // adds (0, 3, 0).
            t.impulseForA += toBb(n * p.getAppliedImpulse());
        }
    }
    return touches;
}

// One non-kinematic body is enough. Kinematic against kinematic or static needs kinematicContacts,
// and two colliders without bodies never report.
bool World::reportsCollision(const Collider& a, const Collider& b) const {
    Rigidbody* ra = bodyOf(a);
    Rigidbody* rb = bodyOf(b);
    if ((ra && !ra->isKinematic()) || (rb && !rb->isKinematic())) return true;
    return kinematicContacts && (ra || rb);
}

// The solver has already changed a dynamic body's velocity when contacts are read, so the value
// saved by prepareBodies gives the speed at impact. A kinematic body's velocity is derived from
// its move during the step, so it is read afterwards. Without a body the result is zero.
Vec3 World::velocityOf(const Collider& c) const {
    const ColliderSlot* s = c.slot_;
    if (!s || !s->owner) return {};
    const BodySlot& b = *s->owner;
    return b.rb->isKinematic() ? toBb(b.body->getLinearVelocity()) : b.velocityBeforeStep;
}

// `touch` may be null for the trigger kinds, which return early; CollisionEnter dereferences it.
ContactEvent World::makeEvent(ContactEvent::Kind kind, Collider& a, Collider& b, const Touch* touch) const {
    ContactEvent e{kind, &a, &b, bodyOf(a), bodyOf(b), {}, {}};
    if (kind != ContactEvent::Kind::CollisionEnter) return e;
    auto describe = [](Collider& other, Rigidbody* otherBody) {
        Collision c;
        c.collider = &other;
        c.gameObject = &other.gameObject();
        c.rigidbody = otherBody;
        c.transform = &other.transform();
        return c;
    };
    e.forA = describe(b, e.bodyB.get());
    e.forB = describe(a, e.bodyA.get());
    Vec3 va = velocityOf(a), vb = velocityOf(b);
    // Each side gets the other's velocity minus its own: if a falls at (0, -5, 0) onto a static b,
    // forA holds (0, 5, 0) and forB (0, -5, 0).
    e.forA.relativeVelocity = vb - va;
    e.forB.relativeVelocity = va - vb;
    e.forA.impulse = touch->impulseForA;
    e.forB.impulse = -touch->impulseForA;
    e.forA.contacts = touch->pointsForA;
    e.forB.contacts = touch->pointsForA;
    for (ContactPoint& p : e.forB.contacts) p.normal = -p.normal;
    return e;
}

// Compares this step's touches with tracked_, then updates tracked_ to match. Solid pairs produce
// only an enter; when they part they are dropped silently.
std::vector<ContactEvent> World::diffTouches(std::map<PairKey, Touch>& now) {
    using Kind = ContactEvent::Kind;
    std::vector<ContactEvent> exits, enters, stays;
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        auto found = now.find(it->first);
        // A pair whose trigger flag flipped counts as ended, so it is erased here and enters again
        // below as the other kind.
        if (found != now.end() && found->second.trigger == it->second.trigger) {
            if (it->second.trigger) stays.push_back(makeEvent(Kind::TriggerStay, *it->second.a, *it->second.b, nullptr));
            ++it;
            continue;
        }
        if (it->second.trigger) exits.push_back(makeEvent(Kind::TriggerExit, *it->second.a, *it->second.b, nullptr));
        it = tracked_.erase(it);
    }
    for (auto& [key, t] : now) {
        if (tracked_.count(key)) continue;
        if (t.trigger) {
            enters.push_back(makeEvent(Kind::TriggerEnter, *t.a, *t.b, nullptr));
        } else if (reportsCollision(*t.a, *t.b)) {
            enters.push_back(makeEvent(Kind::CollisionEnter, *t.a, *t.b, &t));
        }
        // Recorded even when no event was reported, so a pair that becomes reportable while still
        // touching gets no late CollisionEnter.
        tracked_[key] = TrackedPair{t.a, t.b, t.trigger};
    }
    exits.insert(exits.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
    exits.insert(exits.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));
    return exits;
}

// tracked_ holds raw pointers, so a collider's pairs must be erased here before it leaves the
// world.
std::vector<ContactEvent> World::endPairsOf(const Collider& c) {
    std::vector<ContactEvent> exits;
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        TrackedPair& p = it->second;
        if (p.a != &c && p.b != &c) {
            ++it;
            continue;
        }
        if (p.trigger) exits.push_back(makeEvent(ContactEvent::Kind::TriggerExit, *p.a, *p.b, nullptr));
        it = tracked_.erase(it);
    }
    return exits;
}

// Relies on tracked_ still holding the pairs, which is why remove calls unplace before endPairsOf.
void World::wakeTouching(const Collider& c) {
    for (auto& [key, p] : tracked_) {
        if (p.a != &c && p.b != &c) continue;
        const Collider* other = p.a == &c ? p.b : p.a;
        if (other->slot_ && other->slot_->owner) other->slot_->owner->body->activate(true);
    }
}

void World::dispatch(std::vector<ContactEvent> events) {
    queue_.insert(queue_.end(), std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
    // A callback that disables a collider adds its exits to the queue being delivered.
    if (dispatching_) return;
    dispatching_ = true;
    // Indexed, with the size read each round, because callbacks may append to queue_ and
    // reallocate it. The copy below keeps the event valid for the same reason.
    for (size_t i = 0; i < queue_.size(); ++i) {
        ContactEvent e = queue_[i];
        deliver(e);
    }
    queue_.clear();
    dispatching_ = false;
}

void World::deliver(const ContactEvent& e) {
    // No callbacks while the scene is torn down.
    if (scene_.engine().scenes().active() != &scene_) return;
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    auto send = [&](Collider& self, Rigidbody* selfBody, Collider& other, const Collision& collision) {
        GameObject* targets[2] = {&self.gameObject(), nullptr};
        // The body's object is added only when it differs from the collider's, so behaviours there
        // are not called twice.
        if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
        for (GameObject* go : targets) {
            if (!go) continue;
            for (Behaviour* beh : go->getComponents<Behaviour>()) {
                // Tested just before each call, since an earlier callback may have disabled this
                // behaviour.
                if (!beh->isActiveAndEnabled()) continue;
                switch (e.kind) {
                case ContactEvent::Kind::TriggerEnter: beh->OnTriggerEnter(other); break;
                case ContactEvent::Kind::TriggerStay: beh->OnTriggerStay(other); break;
                case ContactEvent::Kind::TriggerExit: beh->OnTriggerExit(other); break;
                case ContactEvent::Kind::CollisionEnter: beh->OnCollisionEnter(collision); break;
                }
            }
        }
    };
    // Destruction waits for the end of the frame, so both stay valid through both sends.
    send(*a, e.bodyA.get(), *b, e.forA);
    send(*b, e.bodyB.get(), *a, e.forB);
}

} // namespace bb::physics_detail
