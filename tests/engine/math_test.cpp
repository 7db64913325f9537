/*
 * Pins down the conventions of the math types: the order in which Euler angles apply, the
 * left-handed frame, the depth range of the projection, and the round trips through matrices and
 * HSV colours. Expected values are built from simpler operations or given as plain numbers, and
 * compared within a tolerance because the results are rounded floats.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/mathf.h"

using namespace bb;

TEST(Math, EulerComposesZThenXThenY) {
    Quat q = Quat::euler(30, 45, 60);
    // In a quaternion product the rightmost factor acts first, so this turns about z, then x, then
    // y.
    Quat expected = Quat::angleAxis(45, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) *
                    Quat::angleAxis(60, Vec3::forward());
    EXPECT_TRUE(nearlyEqual(q, expected));
    // Applying them one by one to a vector: z first, then x, then y.
    Vec3 v{0.3f, -0.2f, 0.9f};
    Vec3 stepwise = Quat::angleAxis(45, Vec3::up()) *
                    (Quat::angleAxis(30, Vec3::right()) * (Quat::angleAxis(60, Vec3::forward()) * v));
    EXPECT_TRUE(nearlyEqual(q * v, stepwise));
    EXPECT_TRUE(nearlyEqual(q.eulerAngles(), Vec3{30, 45, 60}, 1e-3f));
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vec3 in, out; };
    // Angles come back within one turn: -10 reads as 350 and 370 as 10.
    for (auto c : {Case{{-10, 0, 0}, {350, 0, 0}}, Case{{0, -90, 0}, {0, 270, 0}}, Case{{0, 0, 370}, {0, 0, 10}},
                   Case{{10, 200, -30}, {10, 200, 330}}}) {
        Vec3 e = Quat::euler(c.in).eulerAngles();
        EXPECT_TRUE(nearlyEqual(e, c.out, 2e-3f)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Math, LeftHandedFrame) {
    // Turning +90 about y takes forward to the right; the camera looking along +z keeps +x on the right.
    EXPECT_TRUE(nearlyEqual(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right()));
    Mat4 p = Mat4::perspective(60, 1, 0.3f, 100);
    Vec3 ndc = p.multiplyPoint({1, 0, 5});
    EXPECT_GT(ndc.x, 0);
    // The near plane maps to depth -1 and the far plane to 1, as OpenGL's clip space has it.
    EXPECT_NEAR(p.multiplyPoint({0, 0, 0.3f}).z, -1, 1e-4);
    EXPECT_NEAR(p.multiplyPoint({0, 0, 100}).z, 1, 1e-4);
}

TEST(Math, MatrixInverseAndTrs) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    Vec3 p{0.5f, -1, 2};
    EXPECT_TRUE(nearlyEqual(m.inverse().multiplyPoint(m.multiplyPoint(p)), p));
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
    // v is the velocity that smoothDamp keeps from one call to the next, so it must live outside
    // the loop.
    float v = 0, x = 0;
    for (int i = 0; i < 300; ++i) {
        x = smoothDamp(x, 10, v, 0.3f, 1 / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3);
}

TEST(Math, HsvRoundTrip) {
    Color c{0.2f, 0.6f, 0.9f};
    Hsv h = rgbToHsv(c);
    Color back = hsvToRgb(h.h, h.s, h.v);
    EXPECT_NEAR(back.r, c.r, 1e-5);
    EXPECT_NEAR(back.g, c.g, 1e-5);
    EXPECT_NEAR(back.b, c.b, 1e-5);
}
