#pragma once
// Collision shapes. A collider follows its Transform's world pose and lossy scale. It belongs to
// the nearest Rigidbody on its object or above it (several colliders then form one compound
// body); with none above it is static. Its object's layer filters what it meets, its object's tag
// is what queries report.
#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/scene/component.h"

namespace bb {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
class World;
} // namespace physics_detail

class Collider : public Component {
public:
    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);

    /// The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider as its Transform stands now.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// A shape setting changed: the shape is rebuilt before the next step or query.
    void changed();

private:
    friend class physics_detail::World;
    bool isTrigger_ = false;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3::one(), Vec3 center = Vec3::zero()) : size_(size), center_(center) {}
    /// Local units, before the Transform's scale.
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    /// Local offset of the box's centre.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    Bounds bounds() const override;

private:
    Vec3 size_, center_;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = Vec3::zero()) : radius_(radius), center_(center) {}
    /// Local units; scaled by the largest axis of the lossy scale.
    float radius() const { return radius_; }
    void setRadius(float r);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    /// World radius after scale.
    float worldRadius() const;
    Bounds bounds() const override;

private:
    float radius_;
    Vec3 center_;
};

/// A cylinder with half-sphere caps along one local axis.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis direction = Axis::Y,
                             Vec3 center = Vec3::zero())
        : radius_(radius), height_(height), direction_(direction), center_(center) {}
    float radius() const { return radius_; }
    void setRadius(float r);
    /// End to end, caps included; local units. Never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float h);
    Axis direction() const { return direction_; }
    void setDirection(Axis a);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    /// World radius and world end-to-end height after scale.
    float worldRadius() const;
    float worldHeight() const;
    Bounds bounds() const override;

private:
    /// World ends of the axis between the cap centres.
    void segment(Vec3& from, Vec3& to) const;
    float radius_, height_;
    Axis direction_;
    Vec3 center_;
};

/// A triangle mesh, for static and kinematic use: on a dynamic body it follows its Transform
/// but does not take part in the body's motion.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices) { setMesh(std::move(vertices), std::move(indices)); }
    /// Local vertices and three indices per triangle. Triangles with an index out of range are
    /// dropped with a log line.
    void setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    Bounds bounds() const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace bb
