/*
 * Checks how a BezierPath built from anchors lays out its points, places the handles between them
 * and reacts to edits. Points run anchor, handle, handle, anchor, so anchor k is point 3k, with
 * its incoming handle just before it and its outgoing one just after. The control mode decides
 * what movePoint does to the other handles, and most tests compare the points before and after
 * such a move. Bad input is expected to be logged and to leave a usable path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/path/bezier_path.h"
#include "log_capture.h"

using namespace bb;

namespace {

// The sine and cosine of 45 degrees: the handles at the corner below run diagonally in x and z, so
// a handle of length 3 has components of 3 * kR.
const float kR = 1.0f / std::sqrt(2.0f);

// A right-angle corner at B with legs of different lengths shows both the direction and the
// per-side length of the automatic handles.
BezierPath corner() { return BezierPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}); }

} // namespace

TEST(BezierPath, PointsAreLaidOutAnchorHandleHandleAnchor) {
    BezierPath open({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Three segments of three points each plus the last anchor make 10; closing adds two handles,
    // which makes 12, and the last segment wraps round to point 0.
    EXPECT_EQ(open.pointCount(), 10);
    EXPECT_EQ(open.anchorCount(), 4);
    EXPECT_EQ(open.segmentCount(), 3);
    EXPECT_EQ(open.point(9), (Vec3{3, 0, 0}));
    EXPECT_EQ(open.segment(2)[0], open.point(6));
    EXPECT_EQ(open.segment(2)[3], open.point(9));

    open.setClosed(true);
    EXPECT_EQ(open.pointCount(), 12);
    EXPECT_EQ(open.anchorCount(), 4);
    EXPECT_EQ(open.segmentCount(), 4);
    EXPECT_EQ(open.segment(3)[3], open.point(0)) << "the closing segment returns to the first anchor";
    open.setClosed(false);
    EXPECT_EQ(open.pointCount(), 10);
}

TEST(BezierPath, AutomaticHandlesLieAcrossTheBisectorScaledByNeighbourDistance) {
    BezierPath path = corner();
    // At B the bisector of the corner points to (-1, 0, 1); the handles run square to it.
    const Vec3 in{10 - 3 * kR, 0, -3 * kR};      // 0.3 x 10 toward A's side
    const Vec3 out{10 + 1.5f * kR, 0, 1.5f * kR}; // 0.3 x 5 toward C's side
    EXPECT_TRUE(nearlyEqual(path.point(2), in));
    EXPECT_TRUE(nearlyEqual(path.point(4), out));
    // The end handles point halfway to the neighbouring handle.
    EXPECT_TRUE(nearlyEqual(path.point(1), in * 0.5f));
    EXPECT_TRUE(nearlyEqual(path.point(5), (out + Vec3{10, 0, 5}) * 0.5f));

    path.setAutoControlLength(0.5f);
    EXPECT_TRUE(nearlyEqual(path.point(2), Vec3{10 - 5 * kR, 0, -5 * kR}));
}

TEST(BezierPath, TwoAnchorsGiveSymmetricHandles) {
    BezierPath path({{0, 0, 0}, {0, 10, 0}});
    // The anchors are 10 apart and the default length factor is 0.3, so each handle lies 3 from
    // its own anchor.
    EXPECT_TRUE(nearlyEqual(path.point(1), Vec3{0, 3, 0}));
    EXPECT_TRUE(nearlyEqual(path.point(2), Vec3{0, 7, 0}));
}

TEST(BezierPath, MovingAHandleTreatsTheOppositeOneByMode) {
    const Vec3 anchor{10, 0, 0};
    const Vec3 moved{10, 4, 0}; // incoming handle of B pulled straight up
    struct Case {
        ControlMode mode;
        Vec3 expectedMoved;
        Vec3 expectedOpposite; // B's outgoing handle
    };
    const Vec3 original = corner().point(4);
    const float outLength = distance(original, anchor);
    // Aligned turns the opposite handle to point away from the moved one but keeps its own length
    // of 1.5. Mirrored also takes over the moved one's length, 4. Free leaves it alone, and
    // Automatic refuses the move.
    const Case cases[] = {
        {ControlMode::Aligned, moved, anchor + Vec3{0, -outLength, 0}},
        {ControlMode::Mirrored, moved, Vec3{10, -4, 0}},
        {ControlMode::Free, moved, original},
        {ControlMode::Automatic, corner().point(2), original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BezierPath path = corner();
        path.setControlMode(c.mode);
        // Starts after the mode is set, so that it holds just what movePoint logs.
        test::LogCapture log;
        path.movePoint(2, moved);
        EXPECT_TRUE(nearlyEqual(path.point(2), c.expectedMoved));
        EXPECT_TRUE(nearlyEqual(path.point(4), c.expectedOpposite));
        EXPECT_EQ(log.contains("placed automatically"), c.mode == ControlMode::Automatic);
    }
}

TEST(BezierPath, SwitchingToMirroredEvensOutHandleLengths) {
    BezierPath path = corner();
    path.setControlMode(ControlMode::Mirrored);
    // The corner's handles start out 3 and 1.5 long; this holds once they are equally long and
    // opposite.
    EXPECT_TRUE(nearlyEqual(path.point(4) - path.point(3), path.point(3) - path.point(2)));
}

TEST(BezierPath, LastAnchorsIncomingHandleMovesAlone) {
    BezierPath path({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    path.setControlMode(ControlMode::Aligned);
    std::vector<Vec3> before(path.points().begin(), path.points().end());
    // Four anchors give points 0 to 9, so this is point 8, the incoming handle of point 9. An open
    // path has no handle beyond its last anchor, so there is none to turn along.
    const int handle = 3 * path.anchorCount() - 4;
    path.movePoint(handle, Vec3{0, -8, 27});
    for (int i = 0; i < path.pointCount(); ++i)
        EXPECT_EQ(path.point(i), i == handle ? Vec3(0, -8, 27) : before[i]) << i;
}

TEST(BezierPath, MovingAnAnchorCarriesOrReplacesItsHandles) {
    BezierPath aligned = corner();
    aligned.setControlMode(ControlMode::Aligned);
    BezierPath automatic = corner();
    const Vec3 shift{0, 2, 0};
    std::vector<Vec3> before(aligned.points().begin(), aligned.points().end());
    aligned.movePoint(3, before[3] + shift);
    automatic.movePoint(3, before[3] + shift);
    // Moving point 3 carries handles 2 and 4 by the same shift, which keeps the shape around the
    // anchor.
    for (int i : {2, 3, 4}) EXPECT_TRUE(nearlyEqual(aligned.point(i), before[i] + shift)) << i;
    EXPECT_EQ(aligned.point(1), before[1]) << "other anchors' handles stay";
    // Automatic mode places the neighbours' handles anew: A's handle now leans toward the raised B.
    EXPECT_GT(automatic.point(1).y, 0.0f);
}

TEST(BezierPath, ClosedPathPlacesHandlesAroundTheJoint) {
    BezierPath square({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    // Every anchor of a closed square is a corner like any other: handles square to the bisector.
    for (int a = 0; a < square.pointCount(); a += 3) {
        // The handle before point 0 is the last point of the closed path: (0 + 12 - 1) % 12 = 11.
        Vec3 in = square.point((a + square.pointCount() - 1) % square.pointCount()) - square.point(a);
        Vec3 out = square.point(a + 1) - square.point(a);
        EXPECT_NEAR(in.magnitude(), 3.0f, 1e-4f) << a;
        EXPECT_TRUE(nearlyEqual(in, -out)) << a;
    }
}

TEST(BezierPath, BadInputIsLoggedNotFatal) {
    test::LogCapture log;
    BezierPath single({{1, 2, 3}});
    EXPECT_TRUE(log.contains("at least two anchors"));
    // A single anchor still gives one whole segment, with all its points in the same place, so
    // callers need no special case for it.
    EXPECT_EQ(single.segmentCount(), 1);
    for (Vec3 p : single.points()) EXPECT_EQ(p, (Vec3{1, 2, 3}));

    BezierPath path = corner();
    path.setControlMode(ControlMode::Free);
    std::vector<Vec3> before(path.points().begin(), path.points().end());
    // Three anchors give points 0 to 6, so 7 is the first index past the end.
    path.movePoint(7, {});
    path.movePoint(-1, {});
    EXPECT_TRUE(log.contains("has no point 7"));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), path.points().begin()));
}
