/*
 * Keeps a path's flat point list consistent while anchors, handles, closure and control mode
 * change. Edits write the point list first and then repair the handles: automatic mode recomputes
 * them all from the anchors, while aligned and mirrored modes turn only the opposite handle. On a
 * closed path exists() accepts every index, so neighbour indices may run past either end and must
 * go through wrap() before they touch the list.
 */
#include "engine/path/bezier_path.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace bb {

BezierPath::BezierPath(std::vector<Vec3> anchors, bool closed) {
    if (anchors.size() < 2) {
        logError("a Bézier path needs at least two anchors, got " + std::to_string(anchors.size()));
        Vec3 only = anchors.empty() ? Vec3{} : anchors[0];
        anchors = {only, only};
        closed = false;
    }
    for (size_t k = 0; k < anchors.size(); ++k) {
        if (k > 0) points_.insert(points_.end(), {Vec3{}, Vec3{}});
        points_.push_back(anchors[k]);
    }
    closed_ = closed;
    // Three anchors give 7 points open and 9 closed. The flag and the extra slots must both be in
    // place before handles are computed, since exists() and wrap() depend on them.
    if (closed_) points_.insert(points_.end(), {Vec3{}, Vec3{}});
    placeAllAutomaticHandles();
}

int BezierPath::wrap(int index) const {
    int n = pointCount();
    // The second modulo is needed because % keeps the sign: with 9 points, -1 becomes 8, the
    // incoming handle of anchor 0.
    return ((index % n) + n) % n;
}

BezierSegment BezierPath::segment(int segment) const {
    int first = segment * 3;
    // Only the end anchor wraps: the last segment of a closed 9-point path reads 6, 7, 8 and 0. A
    // segment out of range throws from at().
    return {points_.at(first), points_.at(first + 1), points_.at(first + 2), points_[wrap(first + 3)]};
}

// Both handles lie on the line through the anchor that is square to the bisector of the two
// neighbouring segments, each as long as its segment times autoControlLength.
void BezierPath::placeAutomaticHandles(int anchorIndex) {
    const Vec3 anchor = points_[anchorIndex];
    Vec3 dir;
    float lengths[2] = {0, 0};
    if (exists(anchorIndex - 3)) {
        Vec3 offset = points_[wrap(anchorIndex - 3)] - anchor;
        dir += offset.normalized();
        lengths[0] = offset.magnitude();
    }
    if (exists(anchorIndex + 3)) {
        Vec3 offset = points_[wrap(anchorIndex + 3)] - anchor;
        dir -= offset.normalized();
        // The negative length sends the outgoing handle along -dir. With neighbours at (-10, 0, 0)
        // and (10, 0, 0) around the origin, dir is (-1, 0, 0) and a fraction of 0.3 puts the
        // handles at x = -3 and x = 3.
        lengths[1] = -offset.magnitude();
    }
    dir = dir.normalized();
    for (int side = 0; side < 2; ++side) {
        int handle = anchorIndex + side * 2 - 1;
        if (exists(handle)) points_[wrap(handle)] = anchor + dir * (lengths[side] * autoControlLength_);
    }
}

// An open path's end handles point halfway to the neighbouring handle, so the curve leaves its
// ends without an artificial bend. With two anchors the plain rule is already symmetric.
void BezierPath::placeEndHandles() {
    if (closed_ || anchorCount() < 3) return;
    int last = pointCount() - 1;
    points_[1] = (points_[0] + points_[2]) * 0.5f;
    points_[last - 1] = (points_[last] + points_[last - 2]) * 0.5f;
}

void BezierPath::placeAllAutomaticHandles() {
    for (int a = 0; a < pointCount(); a += 3) placeAutomaticHandles(a);
    // Must come last, because the end handles are averaged from neighbouring handles the loop has
    // just placed.
    placeEndHandles();
}

void BezierPath::setClosed(bool closed) {
    if (closed == closed_ || anchorCount() < 2) return;
    closed_ = closed;
    // Taken before the list changes size: index 6 both when closing 7 points and when opening 9.
    const int lastAnchor = closed ? pointCount() - 1 : pointCount() - 3;
    if (closed) {
        points_.insert(points_.end(), {Vec3{}, Vec3{}});
    } else {
        points_.resize(points_.size() - 2);
    }
    if (mode_ == ControlMode::Automatic) {
        placeAllAutomaticHandles();
        return;
    }
    // Outside automatic mode only the handles around the joint are re-placed, so hand-made handles
    // elsewhere survive.
    placeAutomaticHandles(0);
    placeAutomaticHandles(lastAnchor);
    placeEndHandles();
}

void BezierPath::setControlMode(ControlMode mode) {
    mode_ = mode;
    if (mode == ControlMode::Automatic) {
        placeAllAutomaticHandles();
    } else if (mode != ControlMode::Free) {
        for (int a = 0; a < pointCount(); a += 3)
            if (exists(a - 1) && exists(a + 1)) keepOppositeHandle(wrap(a - 1));
    }
}

void BezierPath::setAutoControlLength(float fraction) {
    autoControlLength_ = std::max(fraction, 0.01f);
    if (mode_ == ControlMode::Automatic) placeAllAutomaticHandles();
}

// Turns the other handle of the same anchor to point away from `handleIndex`.
void BezierPath::keepOppositeHandle(int handleIndex) {
    const bool outgoing = handleIndex % 3 == 1;
    const int anchorIndex = outgoing ? handleIndex - 1 : handleIndex + 1;
    const int opposite = outgoing ? handleIndex - 2 : handleIndex + 2;
    if (!exists(opposite)) return;
    const Vec3 anchor = points_[wrap(anchorIndex)];
    const Vec3 away = (anchor - points_[handleIndex]).normalized();
    // A handle dropped onto its anchor has no direction to mirror; the other one stays.
    if (away == Vec3{}) return;
    Vec3& other = points_[wrap(opposite)];
    // Measured before the handle is overwritten. If the moved handle is 3 from the anchor and the
    // other 2, the other ends up 3 away when mirrored and 2 when aligned.
    float length =
        mode_ == ControlMode::Mirrored ? distance(points_[handleIndex], anchor) : distance(other, anchor);
    other = anchor + away * length;
}

void BezierPath::movePoint(int index, Vec3 position) {
    if (index < 0 || index >= pointCount()) {
        logError("Bézier path has no point " + std::to_string(index) + " (it has " +
                 std::to_string(pointCount()) + ")");
        return;
    }
    if (isAnchor(index)) {
        const Vec3 delta = position - points_[index];
        points_[index] = position;
        if (mode_ == ControlMode::Automatic) {
            placeAllAutomaticHandles();
            return;
        }
        // An open path's end anchors have just one handle; on a closed path, anchor 0 reaches its
        // incoming handle through index -1.
        for (int handle : {index - 1, index + 1})
            if (exists(handle)) points_[wrap(handle)] += delta;
        return;
    }
    if (mode_ == ControlMode::Automatic) {
        logWarning("Bézier path handles are placed automatically; switch the control mode before moving one");
        return;
    }
    points_[index] = position;
    if (mode_ != ControlMode::Free) keepOppositeHandle(index);
}

} // namespace bb
