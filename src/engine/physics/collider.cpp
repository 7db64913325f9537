/*
 * Works out the world-space size and box of colliders and ties them to the physics world. Enabling
 * a collider adds it to the scene's PhysicsWorld and disabling removes it. In between, shape
 * setters store the value and call changed(), which invalidates the slot the world keeps for it.
 * World measures are computed from the Transform on each call, so bounds() follows a moved object
 * with no notification.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

namespace {

float maxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Box around a local box of half size `half` at `center`, through the Transform.
Bounds worldBox(const Transform& t, Vec3 center, Vec3 half) {
    const Mat4& m = t.localToWorldMatrix();
    Vec3 c = m.multiplyPoint(center);
    Vec3 e;
    // Each world half extent sums the absolute matrix entries that feed it, times the half sizes,
    // which saves transforming eight corners. A box of half size 1 turned 45 degrees about Z gets
    // 0.71 + 0.71 = 1.41 on X and Y. The sum needs e to start at zero.
    for (int axis = 0; axis < 3; ++axis)
        for (int col = 0; col < 3; ++col) e[axis] += std::fabs(m.m[col][axis]) * half[col];
    return Bounds::fromCenterExtents(c, e);
}

} // namespace

void Collider::changed() {
    // Without a slot there is nothing to invalidate, and the new value simply waits in its field.
    if (slot_) slot_->world->invalidate(*slot_);
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object. A disabled Rigidbody is passed over, so the
    // collider then goes to an active one higher up, or to none.
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() { scene().system<PhysicsWorld>().detail().add(*this); }

void Collider::OnDisable() {
    if (auto* w = scene().findSystem<PhysicsWorld>()) w->detail().remove(*this);
}

// ---- BoxCollider

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    changed();
}

void BoxCollider::setCenter(Vec3 c) {
    center_ = c;
    changed();
}

Bounds BoxCollider::bounds() const { return worldBox(transform(), center_, size_ * 0.5f); }


// ---- SphereCollider

void SphereCollider::setRadius(float r) {
    radius_ = r;
    changed();
}

void SphereCollider::setCenter(Vec3 c) {
    center_ = c;
    changed();
}

float SphereCollider::worldRadius() const { return std::fabs(radius_) * maxAbs(transform().lossyScale()); }

Bounds SphereCollider::bounds() const {
    float r = worldRadius();
    return Bounds::fromCenterExtents(transform().transformPoint(center_), {r, r, r});
}


// ---- CapsuleCollider

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    changed();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    changed();
}

void CapsuleCollider::setDirection(Axis a) {
    direction_ = a;
    changed();
}

void CapsuleCollider::setCenter(Vec3 c) {
    center_ = c;
    changed();
}

float CapsuleCollider::worldRadius() const {
    Vec3 s = transform().lossyScale();
    int axis = int(direction_);
    float m = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) m = std::max(m, std::fabs(s[i]));
    return std::fabs(radius_) * m;
}

float CapsuleCollider::worldHeight() const {
    // A scaled radius can outgrow the height, so the height is raised to two radii. Radius 0.5,
    // height 2 along Y and scale (3, 1, 1) give max(2, 3) = 3, a plain sphere.
    return std::max(std::fabs(height_) * std::fabs(transform().lossyScale()[int(direction_)]), 2 * worldRadius());
}

void CapsuleCollider::segment(Vec3& from, Vec3& to) const {
    Vec3 axis;
    axis[int(direction_)] = 1;
    Vec3 dir = transform().rotation() * axis;
    Vec3 c = transform().transformPoint(center_);
    // Not negative, because worldHeight() is at least two radii.
    float half = worldHeight() * 0.5f - worldRadius();
    from = c - dir * half;
    to = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
    Vec3 a, b;
    segment(a, b);
    float r = worldRadius();
    Vec3 lo{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::min(a.z, b.z) - r};
    Vec3 hi{std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, std::max(a.z, b.z) + r};
    return Bounds::fromMinMax(lo, hi);
}


// ---- MeshCollider

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    size_t whole = indices.size() / 3 * 3;
    if (whole != indices.size()) logWarning("MeshCollider: index count is not a multiple of 3; the rest is dropped");
    std::vector<uint32_t> kept;
    kept.reserve(whole);
    size_t dropped = 0;
    for (size_t i = 0; i < whole; i += 3) {
        // A kept index is sure to lie inside the vertices; bounds() relies on that and reads
        // vertices_ with no check of its own.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped) logWarning("MeshCollider: dropped " + std::to_string(dropped) + " triangles with indices out of range");
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    changed();
}

Bounds MeshCollider::bounds() const {
    // With no triangles there is no first vertex to seed lo and hi.
    if (indices_.empty()) return {transform().position(), {}};
    const Mat4& m = transform().localToWorldMatrix();
    Vec3 lo = m.multiplyPoint(vertices_[indices_[0]]), hi = lo;
    // Goes by index so that a vertex no triangle uses does not stretch the box.
    for (uint32_t i : indices_) {
        Vec3 p = m.multiplyPoint(vertices_[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::fromMinMax(lo, hi);
}

} // namespace bb
