#pragma once
// Position, rotation and scale of a GameObject and its place in the hierarchy.
// Local values are stored; world values are derived and cached until something above changes.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<LifeToken>& lifeToken() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// Degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    /// Degrees, each in [0, 360).
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    /// World scale, ignoring skew.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    /// Turns the object so that +z points along `direction`.
    void setForward(Vec3 direction) { setRotation(Quat::lookRotation(direction)); }

    Transform* parent() const { return parent_; }
    /// Reparents; with `worldPositionStays` the world pose is kept, else the local values are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* child(int index) const { return children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Child by name, or a path of names separated by '/'; inactive children count too.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    void translate(Vec3 delta, Space space = Space::Self);
    /// Turns by Euler degrees about the object's own axes, or the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Vec3 transformPoint(Vec3 p) const { return localToWorldMatrix().multiplyPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().multiplyPoint(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const { return localToWorldMatrix().multiplyVector(v); }
    Vec3 inverseTransformVector(Vec3 v) const { return worldToLocalMatrix().multiplyVector(v); }
    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    /// Grows whenever the world pose changes; lets physics and rendering skip unchanged objects.
    uint64_t worldVersion() const { return worldVersion_; }

private:
    friend class Scene;
    void markDirty();
    void detachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    mutable Mat4 world_;
    mutable bool dirty_ = true;
    uint64_t worldVersion_ = 1;
};

} // namespace bb
