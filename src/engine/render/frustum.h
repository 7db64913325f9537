#pragma once
// The six planes of a view-projection matrix, for dropping what a camera cannot see.
#include "engine/math/mat4.h"
#include "engine/render/mesh.h"

namespace bb {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one plane.
    bool intersects(const Bounds& worldBox) const;

private:
    Vec4 planes_[6]; // xyz inward normal, w offset
};

/// The axis-aligned box around `local` after `m`.
Bounds transformBounds(const Bounds& local, const Mat4& m);

} // namespace bb
