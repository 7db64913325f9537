/*
 * Keeps local position, rotation and scale, and derives world values by going up through the
 * parents. A change to the local values or the parent ends in markDirty, which invalidates the
 * cached matrices of the whole subtree; localToWorldMatrix rebuilds them when next read. World
 * setters convert their input to the parent's space and then use the local setters. parent_ and
 * the parent's children_ describe one link and have to change together.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return owner_.lifeToken(); }

// Does not stop at a child that is already dirty, so worldVersion_ grows for each descendant on
// each change.
void Transform::markDirty() {
    dirty_ = true;
    ++worldVersion_;
    owner_.scene().noteChange();
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        // The parent's call refreshes its own cache first, so a dirty chain is rebuilt from the
        // top down.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat q) {
    // Solves parentRotation * local = q for local. Under a parent turned 90 degrees about y, a
    // world turn of 90 about y gives a local turn of 0.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent, which also catches an object made its own parent. A null
    // parent skips the loop.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // The world pose has to be read before the link changes, because it is derived from the old
    // parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 lossy = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // The fields are written directly rather than through the setters, so the single markDirty
        // below covers all three.
        localPosition_ = parent_ ? parent_->inverseTransformPoint(pos) : pos;
        localRotation_ = parent_ ? (parent_->rotation().inverse() * rot).normalized() : rot;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis on which the
        // parent's scale is 0 gets 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? lossy.x / ps.x : 0, ps.y != 0 ? lossy.y / ps.y : 0,
                       ps.z != 0 ? lossy.z / ps.z : 0};
    }
    // Needed even when the local values are kept, since the new parent changes the world matrix.
    markDirty();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // Without a slash this takes the whole rest. "arm/hand" looks for "arm" among the
        // children, then for "hand" below it; among children of the same name the first wins.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: of three siblings two remain, so an index of 2 or more puts this
    // one last.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::translate(Vec3 delta, Space space) {
    // A Self delta is turned but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) setLocalRotation(localRotation_ * Quat::angleAxis(degrees, axis));
    else setRotation(Quat::angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // Turns the offset from the point, then the object by the same q. Half a turn about y around
    // the origin takes (1, 0, 0) to (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quat::lookRotation(d, worldUp));
}

} // namespace bb
