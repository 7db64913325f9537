#pragma once
// A Bézier path sampled into a polyline: per vertex a point, a unit tangent, a unit normal, the
// length travelled so far and the time (fraction of the length), plus queries by distance and time.
#include <span>
#include <vector>

#include "engine/path/bezier_path.h"

namespace bb {

/// How the curve is turned into vertices.
struct PathSampling {
    /// A new vertex is placed once the direction has turned by more than this since the last
    /// one, degrees. 0 places one wherever the curve bends at all (subject to the spacing).
    float maxAngleError = 0.3f;
    /// No two vertices closer than this along the curve, units; the last vertex is exempt.
    float minVertexSpacing = 0;
    /// Evaluations of the curve per unit of length while searching (at least 10 per segment).
    float stepsPerUnit = 10;
};

/// What queries past either end of the path do.
enum class EndOfPath {
    Stop,    ///< stay at the nearer end
    Loop,    ///< start over from the beginning
    Reverse, ///< come back the same way (ping-pong)
};

class VertexPath {
public:
    /// Samples `path`. The first vertex is its first anchor and the last vertex its end point
    /// (the last anchor, or the first again when closed), exactly.
    explicit VertexPath(const BezierPath& path, PathSampling sampling = {});

    int vertexCount() const { return static_cast<int>(points_.size()); }
    std::span<const Vec3> points() const { return points_; }
    Vec3 point(int i) const { return points_.at(static_cast<size_t>(i)); }
    Vec3 tangent(int i) const { return tangents_.at(static_cast<size_t>(i)); }
    Vec3 normal(int i) const { return normals_.at(static_cast<size_t>(i)); }
    /// Length along the polyline from the first vertex to vertex `i`, units.
    float cumulativeLength(int i) const { return cumulative_.at(static_cast<size_t>(i)); }
    /// `cumulativeLength(i)` as a fraction of `length()`, 0 .. 1.
    float time(int i) const;
    /// Total length of the polyline, units.
    float length() const { return cumulative_.back(); }
    bool isClosed() const { return closed_; }

    /// Smallest corner of the axis-aligned box around the vertices.
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    /// One up direction for the whole path: (0, 1, 0) when the bounds are deeper along z than tall
    /// along y (a path that lies flat and runs forward), else (0, 0, -1) (a path standing in the
    /// x-y plane faces the viewer). Normals start from it.
    Vec3 up() const { return up_; }

    /// Point `distance` units along the path (interpolated between vertices).
    Vec3 pointAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    Vec3 tangentAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    Vec3 normalAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    /// The same at a fraction `t` of the length (0 start, 1 end).
    Vec3 pointAtTime(float t, EndOfPath end = EndOfPath::Stop) const;
    Vec3 tangentAtTime(float t, EndOfPath end = EndOfPath::Stop) const;
    Vec3 normalAtTime(float t, EndOfPath end = EndOfPath::Stop) const;

private:
    struct Place {
        int index;  // vertex before the place
        float frac; // 0..1 toward the next vertex
    };
    void sample(const BezierPath& path, PathSampling sampling);
    void computeNormals(float globalAngle);
    Place place(float distance, EndOfPath end) const;
    Vec3 interpolate(const std::vector<Vec3>& values, Place at) const;
    Vec3 interpolateDirection(const std::vector<Vec3>& values, Place at) const;

    std::vector<Vec3> points_, tangents_, normals_;
    std::vector<float> cumulative_;
    Vec3 boundsMin_, boundsMax_, up_;
    bool closed_ = false;
};

} // namespace bb
