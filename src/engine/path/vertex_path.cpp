#include "engine/path/vertex_path.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace bb {

namespace {

constexpr int kMinStepsPerSegment = 10;
constexpr int kMaxStepsPerSegment = 100000;
constexpr float kTiny = 1e-12f;

// Angle between two unit directions, degrees; atan2 stays precise for the tiny angles that
// decide where vertices go, where acos would round them to noise.
float turnDegrees(Vec3 a, Vec3 b) { return std::atan2(cross(a, b).magnitude(), dot(a, b)) * kRad2Deg; }

// Signed angle turning `from` into `to` about `axis`, degrees, in the sense Quat::angleAxis uses.
float signedTurnDegrees(Vec3 from, Vec3 to, Vec3 axis) {
    return std::atan2(dot(cross(from, to), axis), dot(from, to)) * kRad2Deg;
}

// Unit tangent of `s` at `t`; zero only for a segment of no length. A handle lying on its
// anchor makes the derivative vanish at that end, so look a little way in.
Vec3 segmentTangent(const BezierSegment& s, float t) {
    Vec3 d = bezierDerivative(s, t);
    if (d.sqrMagnitude() < kTiny) d = bezierDerivative(s, t < 0.5f ? t + 1e-3f : t - 1e-3f);
    if (d.sqrMagnitude() < kTiny) d = s[3] - s[0];
    return d.normalized();
}

// `v` made square to unit `t`; some square direction when `v` is along `t`.
Vec3 perpendicularTo(Vec3 v, Vec3 t) {
    Vec3 p = v - t * dot(v, t);
    if (p.sqrMagnitude() > 1e-8f) return p.normalized();
    Vec3 helper = std::fabs(t.x) < 0.9f ? Vec3::right() : Vec3::forward();
    return cross(t, helper).normalized();
}

} // namespace

VertexPath::VertexPath(const BezierPath& path, PathSampling sampling) : closed_(path.isClosed()) {
    sample(path, sampling);
    cumulative_.assign(points_.size(), 0.0f);
    boundsMin_ = boundsMax_ = points_[0];
    for (size_t i = 1; i < points_.size(); ++i) {
        cumulative_[i] = cumulative_[i - 1] + distance(points_[i - 1], points_[i]);
        for (int axis = 0; axis < 3; ++axis) {
            boundsMin_[axis] = std::min(boundsMin_[axis], points_[i][axis]);
            boundsMax_[axis] = std::max(boundsMax_[axis], points_[i][axis]);
        }
    }
    Vec3 size = boundsMax_ - boundsMin_;
    up_ = size.z > size.y ? Vec3::up() : Vec3::back();
    computeNormals(path.globalNormalAngle());
}

void VertexPath::sample(const BezierPath& path, PathSampling sampling) {
    const float maxAngle = std::max(sampling.maxAngleError, 0.0f);
    Vec3 lastTangent = Vec3::forward(); // stands in where the curve has no direction at all
    auto tangentAt = [&](const BezierSegment& s, float t) {
        Vec3 tangent = segmentTangent(s, t);
        if (tangent != Vec3{}) lastTangent = tangent;
        return lastTangent;
    };
    auto add = [&](Vec3 p, Vec3 tangent) {
        points_.push_back(p);
        tangents_.push_back(tangent);
    };

    add(path.point(0), tangentAt(path.segment(0), 0));
    Vec3 vertexTangent = tangents_[0];
    float sinceVertex = 0; // along the curve, from the last vertex to the walk's current point
    for (int seg = 0; seg < path.segmentCount(); ++seg) {
        const BezierSegment s = path.segment(seg);
        const float wanted = std::ceil(bezierLengthEstimate(s) * std::max(sampling.stepsPerUnit, 0.0f));
        const int steps = static_cast<int>(
            std::clamp(wanted, float(kMinStepsPerSegment), float(kMaxStepsPerSegment)));
        // Walk the segment in steps from a (t = ta, point pa) to b; a vertex is due where the
        // curve has turned too far and the spacing allows.
        float ta = 0;
        Vec3 pa = s[0];
        auto due = [&](float t) {
            return turnDegrees(vertexTangent, tangentAt(s, t)) > maxAngle &&
                   sinceVertex + distance(pa, bezierPoint(s, t)) >= sampling.minVertexSpacing;
        };
        for (int j = 1; j <= steps; ++j) {
            const float tb = static_cast<float>(j) / static_cast<float>(steps);
            while (due(tb)) {
                // Narrow down where within the step the vertex became due, so the turn between
                // vertices stays near the limit however fast the curve bends. With a limit of 0
                // every step is due and the step itself is the answer.
                float lo = ta, hi = tb;
                for (int k = 0; maxAngle > 0 && k < 12; ++k) {
                    const float mid = (lo + hi) * 0.5f;
                    (due(mid) ? hi : lo) = mid;
                }
                add(bezierPoint(s, hi), tangentAt(s, hi));
                vertexTangent = tangents_.back();
                ta = hi;
                pa = points_.back();
                sinceVertex = 0;
            }
            const Vec3 pb = bezierPoint(s, tb);
            sinceVertex += distance(pa, pb);
            ta = tb;
            pa = pb;
        }
    }
    const BezierSegment last = path.segment(path.segmentCount() - 1);
    // A vertex at or a hair before the end would leave a piece of no length there.
    if (points_.size() >= 2 && distance(points_.back(), last[3]) < 1e-4f) {
        points_.pop_back();
        tangents_.pop_back();
    }
    add(last[3], tangentAt(last, 1));
}

// Rotation-minimising frames (double reflection, Wang et al. 2008): the normal twists no more
// than the curve forces it to, starting from the path's up direction.
void VertexPath::computeNormals(float globalAngle) {
    const size_t n = points_.size();
    normals_.assign(n, Vec3{});
    normals_[0] = perpendicularTo(up_, tangents_[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 r = normals_[i];
        const Vec3 v1 = points_[i + 1] - points_[i];
        const float c1 = dot(v1, v1);
        if (c1 > kTiny) {
            const Vec3 rL = r - v1 * (2 / c1 * dot(v1, r));
            const Vec3 tL = tangents_[i] - v1 * (2 / c1 * dot(v1, tangents_[i]));
            const Vec3 v2 = tangents_[i + 1] - tL;
            const float c2 = dot(v2, v2);
            r = c2 > kTiny ? rL - v2 * (2 / c2 * dot(v2, rL)) : rL;
        }
        normals_[i + 1] = perpendicularTo(r, tangents_[i + 1]);
    }
    // Around a loop the frame comes back turned; spread that turn along the path so the
    // normals meet at the joint.
    float mismatch = 0;
    if (closed_ && n > 2) mismatch = signedTurnDegrees(normals_[n - 1], normals_[0], tangents_[0]);
    for (size_t i = 0; i < n; ++i) {
        const float turn = globalAngle + mismatch * time(static_cast<int>(i));
        normals_[i] = perpendicularTo(Quat::angleAxis(turn, tangents_[i]) * normals_[i], tangents_[i]);
    }
}

float VertexPath::time(int i) const {
    const float total = length();
    if (total > 0) return cumulativeLength(i) / total;
    return i == vertexCount() - 1 ? 1.0f : 0.0f;
}

VertexPath::Place VertexPath::place(float d, EndOfPath end) const {
    const float total = length();
    if (std::isnan(d)) d = 0;
    if (std::isinf(d)) d = d > 0 ? total : 0;
    switch (end) {
    case EndOfPath::Stop: d = clamp(d, 0.0f, total); break;
    case EndOfPath::Loop: d = total > 0 ? repeat(d, total) : 0; break;
    case EndOfPath::Reverse: d = total > 0 ? pingPong(d, total) : 0; break;
    }
    const int lastPiece = vertexCount() - 2;
    if (d >= total) return {lastPiece, 1};
    auto after = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    const int index = std::clamp(static_cast<int>(after - cumulative_.begin()) - 1, 0, lastPiece);
    const float span = cumulative_[index + 1] - cumulative_[index];
    return {index, span > 0 ? clamp01((d - cumulative_[index]) / span) : 0.0f};
}

Vec3 VertexPath::interpolate(const std::vector<Vec3>& values, Place at) const {
    if (at.frac >= 1) return values[at.index + 1]; // exact, so the end is the last anchor itself
    return lerp(values[at.index], values[at.index + 1], at.frac);
}

Vec3 VertexPath::interpolateDirection(const std::vector<Vec3>& values, Place at) const {
    Vec3 v = interpolate(values, at).normalized();
    return v == Vec3{} ? values[at.index] : v;
}

Vec3 VertexPath::pointAtDistance(float d, EndOfPath end) const { return interpolate(points_, place(d, end)); }

Vec3 VertexPath::tangentAtDistance(float d, EndOfPath end) const {
    return interpolateDirection(tangents_, place(d, end));
}

Vec3 VertexPath::normalAtDistance(float d, EndOfPath end) const {
    return interpolateDirection(normals_, place(d, end));
}

Vec3 VertexPath::pointAtTime(float t, EndOfPath end) const { return pointAtDistance(t * length(), end); }

Vec3 VertexPath::tangentAtTime(float t, EndOfPath end) const { return tangentAtDistance(t * length(), end); }

Vec3 VertexPath::normalAtTime(float t, EndOfPath end) const { return normalAtDistance(t * length(), end); }

} // namespace bb
