/*
 * Builds smooth curves through anchors and turns them into polylines that can be looked up by
 * distance. BezierPath places the handles, and movePoint can reshape them afterwards. VertexPath
 * then samples the curve through evaluate and derivative, so it holds a snapshot that later moves
 * of the path don't reach. Its points, tangents, normals and cumulative lengths run in parallel,
 * and pointAtDistance searches the lengths to interpolate between points.
 */
#include "game/levels/bezier_path.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace bb {

namespace {

// Handles a third of the way to each neighbour give an even, Catmull-Rom-like curve.
constexpr float kHandleShare = 1.0f / 3;

float angleDegrees(Vec3 a, Vec3 b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    float c = clamp(dot(a.normalized(), b.normalized()), -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

} // namespace

BezierPath::BezierPath(const std::vector<Vec3>& anchors) {
    size_t n = anchors.size();
    points_.resize(3 * n - 2);
    for (size_t k = 0; k < n; ++k) points_[3 * k] = anchors[k];
    for (size_t k = 1; k + 1 < n; ++k) {
        Vec3 a = anchors[k], prev = anchors[k - 1] - a, next = anchors[k + 1] - a;
        // Subtracting unit directions makes the tangent independent of how far off the neighbours
        // are; distance sets just the handle lengths. With prev (-3, 0, 0) and next (0, 6, 0) the
        // tangent is the (1, 1, 0) diagonal and the handles are 1 and 2 long.
        Vec3 dir = (next.normalized() - prev.normalized()).normalized();
        points_[3 * k - 1] = a - dir * (prev.magnitude() * kHandleShare);
        points_[3 * k + 1] = a + dir * (next.magnitude() * kHandleShare);
    }
    // The end handles point at the neighbouring handle, so the path leaves each end smoothly.
    if (n == 2) {
        points_[1] = anchors[0] + (anchors[1] - anchors[0]) * kHandleShare;
        points_[2] = anchors[1] + (anchors[0] - anchors[1]) * kHandleShare;
    } else {
        // Needs the inner handles from the loop above. With two anchors points_[2] is itself an
        // end handle, hence the separate case.
        points_[1] = anchors[0] + (points_[2] - anchors[0]) * 0.5f;
        size_t last = 3 * (n - 1);
        points_[last - 1] = anchors[n - 1] + (points_[last - 2] - anchors[n - 1]) * 0.5f;
    }
}

void BezierPath::movePoint(int index, Vec3 p) {
    points_.at(size_t(index)) = p;
    if (!aligned_ || index % 3 == 0) return;
    // Moving handle 4 gives anchor 3 and opposite 2; moving handle 1 gives opposite -1, so nothing
    // else turns.
    int anchor = index % 3 == 1 ? index - 1 : index + 1;
    int opposite = index % 3 == 1 ? index - 2 : index + 2;
    if (opposite < 0 || opposite >= int(points_.size())) return;
    Vec3 a = points_[size_t(anchor)];
    float keep = (points_[size_t(opposite)] - a).magnitude();
    points_[size_t(opposite)] = a - (p - a).normalized() * keep;
}

Vec3 BezierPath::evaluate(int s, float t) const {
    const Vec3* p = &points_[size_t(3 * s)];
    float u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

Vec3 BezierPath::derivative(int s, float t) const {
    const Vec3* p = &points_[size_t(3 * s)];
    float u = 1 - t;
    return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
}

VertexPath::VertexPath(const BezierPath& path, float maxAngleError, float minSpacing) {
    constexpr int kStepsPerSegment = 200;
    int segments = path.anchorCount() - 1;
    auto keep = [this](Vec3 p, Vec3 tangent) {
        cumulative.push_back(points.empty() ? 0 : cumulative.back() + (p - points.back()).magnitude());
        points.push_back(p);
        tangents.push_back(tangent.normalized());
    };
    keep(path.evaluate(0, 0), path.derivative(0, 0));
    for (int s = 0; s < segments; ++s)
        for (int i = 1; i <= kStepsPerSegment; ++i) {
            float t = float(i) / kStepsPerSegment;
            Vec3 p = path.evaluate(s, t), d = path.derivative(s, t);
            bool end = s == segments - 1 && i == kStepsPerSegment;
            // Spacing and angle are measured from the last kept vertex, not the last sample, so a
            // gentle bend adds up until it earns a vertex.
            if (end || ((p - points.back()).magnitude() >= minSpacing &&
                        angleDegrees(d, tangents.back()) >= maxAngleError && (p - points.back()).magnitude() > 1e-4f))
                keep(p, d);
        }
    Vec3 lo = points[0], hi = points[0];
    for (Vec3 p : points)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    up = hi.z - lo.z > hi.y - lo.y ? Vec3{0, 1, 0} : Vec3{0, 0, -1};
    for (Vec3 t : tangents) normals.push_back(cross(up, t).normalized());
}

Vec3 VertexPath::pointAtDistance(float d) const {
    if (points.empty()) return {};
    if (d <= 0) return points.front();
    if (d >= length()) return points.back();
    // The clamps above leave d strictly inside the path, so i is at least 1 and in range. With
    // lengths 0, 2, 5 and d = 3, i is 2 and t is 1/3.
    size_t i = size_t(std::upper_bound(cumulative.begin(), cumulative.end(), d) - cumulative.begin());
    float span = cumulative[i] - cumulative[i - 1];
    float t = span > 0 ? (d - cumulative[i - 1]) / span : 0;
    return points[i - 1] + (points[i] - points[i - 1]) * t;
}

} // namespace bb
