#pragma once
// A ribbon left behind a moving object: points dropped as it moves live `time` seconds; the
// ribbon faces the camera, narrows from `startWidth` to `endWidth` and blends its colours.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace bb {

class TrailRenderer : public Component {
public:
    float time = 0.5f;              ///< seconds a point lives
    float startWidth = 0.4f;        ///< world units at the object
    float endWidth = 0;             ///< world units at the tail
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0);
    float minVertexDistance = 0.1f; ///< world units between dropped points
    bool emitting = true;
    /// Null: an unlit, transparent, vertex-coloured default.
    std::shared_ptr<Material> material;

    void clear() { points_.clear(); }
    int pointCount() const { return int(points_.size()); }
    /// Drops and ages points; the render system calls it once a frame (`now` in seconds).
    void record(float now);
    /// Rebuilds the ribbon facing a camera at `eye`; returns null when there is nothing to draw.
    const Mesh* buildMesh(Vec3 eye, float now);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        float born;
    };
    std::vector<Point> points_;
    std::shared_ptr<Mesh> mesh_ = Mesh::create();
};

} // namespace bb
