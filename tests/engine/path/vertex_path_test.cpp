/*
 * Checks the VertexPath sampled from a BezierPath: where vertices are put, and the lengths, times,
 * tangents and normals stored with them. Sampling settings are given as a largest turn in degrees,
 * a smallest spacing and a third value. Lookups by distance or by time, which is the fraction of
 * the length, go between the vertices, and an EndOfPath mode decides what happens past the ends.
 * Results are judged against exact cases or against a brute-force walk along the same curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/path/vertex_path.h"
#include "log_capture.h"

using namespace bb;

namespace {

// Angle between two vectors in degrees, from 0 to 180. The atan2 form stays accurate for tiny
// angles, where acos of a dot product loses precision, and the vectors need not have unit length.
float turn(Vec3 a, Vec3 b) { return std::atan2(cross(a, b).magnitude(), dot(a, b)) * kRad2Deg; }

// Arc length of the exact curve by brute force, for judging the sampled length.
float denseLength(const BezierPath& path) {
    float total = 0;
    for (int s = 0; s < path.segmentCount(); ++s) {
        Vec3 prev = bezierPoint(path.segment(s), 0);
        for (int i = 1; i <= 20000; ++i) {
            Vec3 p = bezierPoint(path.segment(s), i / 20000.0f);
            total += distance(prev, p);
            prev = p;
        }
    }
    return total;
}

// Tries 4001 places on every segment and keeps the nearest, so the answer can be slightly too
// large but not too small, apart from rounding.
float distanceToCurve(const BezierPath& path, Vec3 q) {
    float best = INFINITY;
    for (int s = 0; s < path.segmentCount(); ++s)
        for (int i = 0; i <= 4000; ++i)
            best = std::min(best, distance(q, bezierPoint(path.segment(s), i / 4000.0f)));
    return best;
}

// Climbs while swinging left and right: curved everywhere, not in one plane.
BezierPath wanderingPath() {
    return BezierPath({{0, 0, 0}, {3, 5, 0}, {-2, 10, 1}, {4, 15, -1}, {0, 20, 0}});
}

// Runs forward along +z with a dip, flat in x.
BezierPath dippingPath() {
    BezierPath path(
        {{0, 50, 8.5f}, {0, 48, 10.5f}, {0, 50, 18}, {0, 45, 25.5f}, {0, 45, 33}, {0, 50, 40.5f}});
    // The mode has to change first, because a handle of an automatic path cannot be moved by hand.
    path.setControlMode(ControlMode::Aligned);
    // With six anchors this is point 14, the incoming handle of the last anchor, point 15.
    path.movePoint(3 * path.anchorCount() - 4, Vec3{0, 42, 37.5f});
    return path;
}

} // namespace

TEST(VertexPath, EndsExactlyAtTheLastAnchor) {
    struct Case {
        const char* name;
        BezierPath path;
        PathSampling sampling;
    };
    // The cases mix fine and coarse sampling, coordinates that floats cannot hold exactly, and two
    // equal anchors in a row, whose segment has no length.
    const Case cases[] = {
        {"dipping, fine angle", dippingPath(), {0.3f, 0, 10}},
        {"wandering, spaced", wanderingPath(), {0, 0.5f, 10}},
        {"awkward decimals", BezierPath({{0.1f, 0.2f, 0.3f}, {1.7f, -3.3f, 9.1f}, {0.7f, 0.1f, 40.3f}}), {}},
        {"coarse steps", BezierPath({{0, 0, 0}, {0, 7, 3}, {0, 13.37f, 0.01f}}), {5, 3, 0.1f}},
        {"repeated anchor", BezierPath({{0, 8, 6}, {0, 10, 6}, {0, 10, 6}, {0.3f, 15, 6}}), {0, 0.5f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexPath v(c.path, c.sampling);
        const Vec3 first = c.path.point(0), last = c.path.point(c.path.pointCount() - 1);
        // The ends are compared exactly, not within a tolerance, so a path must return its end
        // anchors unchanged however the sampling steps fall.
        EXPECT_EQ(v.point(0), first);
        EXPECT_EQ(v.point(v.vertexCount() - 1), last);
        EXPECT_EQ(v.pointAtTime(0), first);
        EXPECT_EQ(v.pointAtTime(1), last);
        EXPECT_EQ(v.pointAtDistance(v.length()), last);
        EXPECT_EQ(v.pointAtDistance(v.length() + 5), last) << "stops at the end";
        EXPECT_EQ(v.pointAtDistance(-1), first);
        EXPECT_EQ(v.time(v.vertexCount() - 1), 1.0f);
        // A vertex placed almost on the last anchor would leave a tiny final piece with no
        // dependable direction.
        EXPECT_GT(distance(v.point(v.vertexCount() - 2), last), 1e-4f)
            << "no piece of zero length at the end";
        for (int i = 0; i < v.vertexCount(); ++i) {
            ASSERT_NEAR(v.tangent(i).magnitude(), 1, 1e-4f) << i;
            ASSERT_NEAR(v.normal(i).magnitude(), 1, 1e-4f) << i;
        }
    }
}

TEST(VertexPath, StraightLineNeedsNoInnerVertexAndIsMeasuredExactly) {
    VertexPath v(BezierPath({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}}));
    // The middle anchor at z = 4 lies on the line and gets no vertex, so just the two ends remain.
    EXPECT_EQ(v.vertexCount(), 2);
    EXPECT_FLOAT_EQ(v.length(), 10);
    for (float d : {0.0f, 2.5f, 7.0f, 9.99f})
        EXPECT_TRUE(nearlyEqual(v.pointAtDistance(d), Vec3{0, 0, d})) << d;
    // Time is a share of the length and not of the segments: a quarter of 10 is 2.5, inside the
    // first segment.
    EXPECT_TRUE(nearlyEqual(v.pointAtTime(0.25f), Vec3{0, 0, 2.5f}));
    EXPECT_TRUE(nearlyEqual(v.tangentAtDistance(3), Vec3::forward()));
}

TEST(VertexPath, AngleErrorBoundsTheTurnBetweenVertices) {
    const BezierPath path = wanderingPath();
    const float trueLength = denseLength(path);
    int previousCount = 0;
    for (float maxAngle : {10.0f, 2.0f, 0.3f}) {
        SCOPED_TRACE(maxAngle);
        VertexPath v(path, {maxAngle, 0, 10});
        EXPECT_GT(v.vertexCount(), previousCount) << "a finer angle needs more vertices";
        previousCount = v.vertexCount();
        float worst = 0;
        for (int i = 0; i + 1 < v.vertexCount(); ++i) {
            worst = std::max(worst, turn(v.tangent(i), v.tangent(i + 1)));
            // Each check evaluates the curve about 16000 times over four segments, so just every
            // seventh vertex is tested.
            if (i % 7 == 0) {
                EXPECT_LT(distanceToCurve(path, v.point(i)), 0.01f) << "vertex " << i << " on the curve";
            }
        }
        // The curve bends fast near its anchors; the turn must still stay at the limit there.
        EXPECT_LE(worst, maxAngle * 1.01f + 0.01f);
        // The allowance shrinks with the angle: 2% of the length at 10 degrees, 0.06% at 0.3.
        EXPECT_NEAR(v.length(), trueLength, trueLength * 0.002f * maxAngle);
    }
}

TEST(VertexPath, MinimumSpacingKeepsVerticesApartButNotFarApart) {
    const BezierPath path = wanderingPath();
    VertexPath v(path, {0, 0.5f, 10});
    // Stops before the last piece, whose length depends on where the path happens to end.
    for (int i = 0; i + 2 < v.vertexCount(); ++i) {
        float along = v.cumulativeLength(i + 1) - v.cumulativeLength(i);
        EXPECT_GE(along, 0.5f - 1e-3f) << i;
        // An angle error of 0 places a vertex at the first search step beyond the spacing.
        EXPECT_LE(along, 0.5f + 0.2f) << i;
    }
}

TEST(VertexPath, LengthsAndTimesGrowAlongThePath) {
    VertexPath v(dippingPath());
    EXPECT_EQ(v.cumulativeLength(0), 0.0f);
    EXPECT_EQ(v.time(0), 0.0f);
    for (int i = 1; i < v.vertexCount(); ++i) {
        EXPECT_GT(v.cumulativeLength(i), v.cumulativeLength(i - 1));
        // A step in cumulative length is the straight distance between two vertices, not the arc
        // between them.
        EXPECT_NEAR(v.cumulativeLength(i) - v.cumulativeLength(i - 1), distance(v.point(i), v.point(i - 1)),
                    1e-4f);
        EXPECT_NEAR(v.time(i), v.cumulativeLength(i) / v.length(), 1e-6f);
        EXPECT_TRUE(nearlyEqual(v.pointAtDistance(v.cumulativeLength(i)), v.point(i), 1e-3f)) << i;
        // Halfway between two vertices by distance is halfway between them in space.
        float mid = (v.cumulativeLength(i) + v.cumulativeLength(i - 1)) / 2;
        EXPECT_TRUE(nearlyEqual(v.pointAtDistance(mid), (v.point(i) + v.point(i - 1)) / 2, 1e-3f)) << i;
    }
}

TEST(VertexPath, UpDependsOnWhetherThePathIsDeeperThanTall) {
    struct Case {
        const char* name;
        std::vector<Vec3> anchors;
        Vec3 up;
    };
    // Up is the y axis just when the path reaches further in z than in y: 32 against 5 in the
    // first case. A tie, be it 5 against 5 or 0 against 0, gives back.
    const Case cases[] = {
        {"runs forward, dips a little", {{0, 50, 8}, {0, 45, 20}, {0, 50, 40}}, Vec3::up()},
        {"climbs, swinging in x", {{0, 10, 6}, {0.8f, 20, 6}, {-0.5f, 30, 6}}, Vec3::back()},
        {"as deep as tall", {{0, 0, 0}, {0, 5, 5}}, Vec3::back()},
        {"sideways only", {{0, 0, 0}, {5, 0, 0}}, Vec3::back()},
    };
    for (const Case& c : cases) EXPECT_EQ(VertexPath(BezierPath(c.anchors)).up(), c.up) << c.name;
}

TEST(VertexPath, NormalsStartFromUpAndTurnByTheGlobalAngle) {
    // A flat S-bend in the x-z plane: the untwisted normal is up everywhere.
    BezierPath path({{0, 0, 0}, {3, 0, 10}, {-3, 0, 20}, {0, 0, 30}});
    VertexPath flat(path);
    ASSERT_EQ(flat.up(), Vec3::up());
    for (int i = 0; i < flat.vertexCount(); ++i)
        EXPECT_TRUE(nearlyEqual(flat.normal(i), Vec3::up(), 1e-3f)) << i;

    path.setGlobalNormalAngle(90);
    VertexPath turned(path);
    for (int i = 0; i < turned.vertexCount(); ++i) {
        // The global angle turns each normal about its own tangent, so the expected direction is
        // worked out anew at every vertex.
        Vec3 expected = Quat::angleAxis(90, turned.tangent(i)) * Vec3::up();
        EXPECT_TRUE(nearlyEqual(turned.normal(i), expected, 1e-3f)) << i;
        EXPECT_NEAR(turned.normal(i).y, 0, 1e-3f) << "a quarter turn lies in the plane";
    }
}

TEST(VertexPath, NormalsAreUnitSquareToTangentsAndTwistSmoothly) {
    // Vertices lie about 0.5 apart here, so the 15 degree limit below bounds how fast the normals
    // may swing along the path.
    VertexPath v(wanderingPath(), {0, 0.5f, 10});
    for (int i = 0; i < v.vertexCount(); ++i) {
        EXPECT_NEAR(v.tangent(i).magnitude(), 1, 1e-4f);
        EXPECT_NEAR(v.normal(i).magnitude(), 1, 1e-4f);
        EXPECT_NEAR(dot(v.normal(i), v.tangent(i)), 0, 1e-4f);
        if (i > 0) {
            EXPECT_LT(turn(v.normal(i - 1), v.normal(i)), 15.0f) << i;
        }
    }
}

TEST(VertexPath, ClosedPathJoinsUpAndLoopsOrReverses) {
    // A loop that also rises and falls, so the untwisted frame comes back turned.
    BezierPath path({{0, 0, 0}, {10, 4, 0}, {10, -3, 10}, {0, 5, 10}}, true);
    VertexPath v(path, {0.5f, 0, 10});
    const int last = v.vertexCount() - 1;
    // A closed path stores its joint twice, as the first and the last vertex, so the last piece is
    // handled like the others.
    EXPECT_EQ(v.point(last), v.point(0));
    EXPECT_TRUE(nearlyEqual(v.tangent(last), v.tangent(0), 1e-3f));
    // Carried along a loop that is not flat, a normal comes back turned about the tangent; that
    // difference must be gone by the last vertex.
    EXPECT_TRUE(nearlyEqual(v.normal(last), v.normal(0), 1e-3f)) << "normals meet at the joint";
    const float L = v.length();
    for (float d : {1.0f, 7.5f, 20.0f}) {
        // Going d past the end, Loop carries on from the start at d, while Reverse comes back to L
        // - d. A negative time under Loop counts back from the end, which is L - d again.
        EXPECT_TRUE(nearlyEqual(v.pointAtDistance(L + d, EndOfPath::Loop), v.pointAtDistance(d), 1e-3f)) << d;
        EXPECT_TRUE(
            nearlyEqual(v.pointAtDistance(L + d, EndOfPath::Reverse), v.pointAtDistance(L - d), 1e-3f))
            << d;
        EXPECT_TRUE(nearlyEqual(v.pointAtTime(-d / L, EndOfPath::Loop), v.pointAtDistance(L - d), 1e-3f))
            << d;
    }
}

TEST(VertexPath, DegeneratePathsGiveFiniteAnswers) {
    test::LogCapture log;
    // One path has a single anchor and the other three equal ones; both have zero length, so
    // dividing by the length is not possible.
    const BezierPath paths[] = {BezierPath({{2, 3, 4}}), BezierPath({{2, 3, 4}, {2, 3, 4}, {2, 3, 4}})};
    for (const BezierPath& path : paths) {
        VertexPath v(path);
        EXPECT_EQ(v.length(), 0.0f);
        EXPECT_GE(v.vertexCount(), 2);
        // NaN and infinity must give the same point and unit vectors as ordinary distances, in all
        // three end modes.
        for (float d : {-1.0f, 0.0f, 3.0f, NAN, INFINITY}) {
            for (EndOfPath end : {EndOfPath::Stop, EndOfPath::Loop, EndOfPath::Reverse}) {
                EXPECT_EQ(v.pointAtDistance(d, end), (Vec3{2, 3, 4}));
                EXPECT_NEAR(v.tangentAtDistance(d, end).magnitude(), 1, 1e-5f);
                EXPECT_NEAR(v.normalAtTime(d, end).magnitude(), 1, 1e-5f);
            }
        }
    }
}

TEST(VertexPath, HandleOnItsAnchorStillGivesATangent) {
    BezierPath path({{0, 0, 0}, {0, 5, 5}, {0, 0, 10}});
    path.setControlMode(ControlMode::Free);
    // With the first handle on its anchor the curve's derivative there is zero, so the direction
    // has to come from the next handle.
    path.movePoint(1, path.point(0));
    VertexPath v(path);
    EXPECT_NEAR(v.tangent(0).magnitude(), 1, 1e-5f);
    // That handle lies near (0, 5, 2.9), so the unit tangent has a y of about 0.87.
    EXPECT_GT(v.tangent(0).y, 0.5f) << "leaves toward the far handle";
}
