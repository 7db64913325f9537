#pragma once
// Cubic Bézier paths through anchor points and their sampled vertex paths.
// Points are stored anchor, handle, handle, anchor, ...: anchor k at 3k, its outgoing handle at
// 3k + 1 and its incoming handle at 3k - 1.
#include <vector>

#include "engine/math/vec.h"

namespace bb {

class BezierPath {
public:
    /// An open path through `anchors` (at least two) with automatically placed handles.
    explicit BezierPath(const std::vector<Vec3>& anchors);

    /// Keeps the two handles of each anchor on one line when one of them moves.
    void setAligned(bool on) { aligned_ = on; }
    /// Moves point `index`; with aligned handles the opposite handle turns to match.
    void movePoint(int index, Vec3 p);
    int anchorCount() const { return int(points_.size() + 2) / 3; }
    const std::vector<Vec3>& points() const { return points_; }
    /// The point of segment `segment` at parameter t in [0, 1], and its derivative.
    Vec3 evaluate(int segment, float t) const;
    Vec3 derivative(int segment, float t) const;

private:
    std::vector<Vec3> points_;
    bool aligned_ = false;
};

/// Samples of a path: points, unit tangents, side normals and cumulative lengths.
class VertexPath {
public:
    VertexPath() = default;
    /// Keeps a vertex once the direction has turned by at least `maxAngleError` degrees since
    /// the last one and it lies at least `minSpacing` from it; the two ends are always kept.
    VertexPath(const BezierPath& path, float maxAngleError, float minSpacing);

    int NumPoints() const { return int(points.size()); }
    float length() const { return cumulative.empty() ? 0 : cumulative.back(); }
    /// Clamped to the ends.
    Vec3 pointAtDistance(float d) const;
    /// t in [0, 1] along the length.
    Vec3 pointAtTime(float t) const { return pointAtDistance(t * length()); }

    std::vector<Vec3> points, tangents, normals;
    std::vector<float> cumulative;
    /// (0, 1, 0) when the path is deeper along z than tall along y, else (0, 0, -1).
    Vec3 up{0, 1, 0};
};

} // namespace bb
