#pragma once
// A chain of cubic Bézier segments through anchor points. Points are stored as
// anchor, handle, handle, anchor, ...: anchor k sits at index 3k, its incoming handle at 3k - 1
// and its outgoing handle at 3k + 1. An open path of n anchors has 3n - 2 points, a closed
// one 3n (the last two are the handles of the segment back to the first anchor).
#include <span>
#include <vector>

#include "engine/path/cubic_bezier.h"

namespace bb {

/// How handles follow edits.
enum class ControlMode {
    /// Handles are placed from the anchors (see `BezierPath`); moving a handle is refused.
    Automatic,
    /// The two handles of an anchor stay on one line through it; each keeps its own length.
    Aligned,
    /// Like aligned, and both handles of an anchor have the same length.
    Mirrored,
    /// Handles move independently (corners are possible).
    Free,
};

class BezierPath {
public:
    /// A path through `anchors` with automatic handles. Fewer than two anchors are logged and
    /// give a path of length zero at the first anchor (or the origin).
    explicit BezierPath(std::vector<Vec3> anchors, bool closed = false);

    std::span<const Vec3> points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    Vec3 point(int index) const { return points_.at(static_cast<size_t>(index)); }
    static bool isAnchor(int index) { return index % 3 == 0; }
    int anchorCount() const { return closed_ ? pointCount() / 3 : (pointCount() + 2) / 3; }
    int segmentCount() const { return pointCount() / 3; }
    /// Anchor, handle, handle, anchor of segment `segment` (0 .. segmentCount() - 1).
    BezierSegment segment(int segment) const;

    bool isClosed() const { return closed_; }
    /// Adds or removes the segment from the last anchor back to the first; the handles around
    /// the joint are placed automatically.
    void setClosed(bool closed);

    ControlMode controlMode() const { return mode_; }
    /// Switching to automatic places every handle anew; to aligned or mirrored, each anchor's
    /// outgoing handle is made to obey the rule against its incoming one.
    void setControlMode(ControlMode mode);

    /// Length of an automatic handle as a fraction of the distance to the neighbouring anchor.
    float autoControlLength() const { return autoControlLength_; }
    /// Values below 0.01 are raised to it; re-places handles in automatic mode.
    void setAutoControlLength(float fraction);

    /// Turn of the sampled normals about the tangent, degrees.
    float globalNormalAngle() const { return globalNormalAngle_; }
    void setGlobalNormalAngle(float degrees) { globalNormalAngle_ = degrees; }

    /// Moves point `index`. An anchor carries its handles along (automatic mode re-places them
    /// instead); a handle moves alone in free mode, and in aligned and mirrored mode turns the
    /// anchor's other handle to stay opposite. Out-of-range indices, and handles in automatic
    /// mode, are logged and ignored.
    void movePoint(int index, Vec3 position);

private:
    int wrap(int index) const;
    bool exists(int index) const { return closed_ || (index >= 0 && index < pointCount()); }
    void placeAutomaticHandles(int anchorIndex);
    void placeAllAutomaticHandles();
    void placeEndHandles();
    void keepOppositeHandle(int handleIndex);

    std::vector<Vec3> points_;
    bool closed_ = false;
    ControlMode mode_ = ControlMode::Automatic;
    float autoControlLength_ = 0.3f;
    float globalNormalAngle_ = 0;
};

} // namespace bb
