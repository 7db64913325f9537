/*
 * Plays a ball on a column of boxes with scripted pointer input and checks how the camera reacts.
 * Each test builds its own BallWorld, spawns the ball and lets five frames pass before any input.
 * The camera's position, field of view and state are then read between frames.
 */
#include <gtest/gtest.h>

#include "ball_world.h"

using namespace bb;
using namespace bb::test;

TEST(CameraFlow, FollowsUpAndNeverSinksMoreThanFiveBelowTheTop) {
    BallWorld w;
    w.column(80);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1);
    float top = 0;
    w.frames(2);
    // With the boxes inactive nothing in the column catches the ball, so it falls far below its
    // highest point.
    for (auto& b : w.boxes) b->setActive(false); // let it fall all the way
    for (int i = 0; i < 400; ++i) {
        w.frames(1);
        top = std::max(top, w.ballPos().y);
        // The limit follows the highest point so far, not the ball: with a top of 20 the camera
        // may not go below 15.
        EXPECT_GE(w.camera->transform().position().y, std::min(top - 5, top + 3.5f) - 1e-3f);
    }
    EXPECT_NEAR(w.camera->transform().position().y, top - 5, 1e-3f);
    EXPECT_FLOAT_EQ(w.camera->transform().position().z, w.ballPos().z - 16.7f);
    EXPECT_FLOAT_EQ(w.camera->transform().position().x, 4);
}

TEST(CameraFlow, BendingWidensTheViewMoreAfterAPerfectLanding) {
    for (auto [jumpType, fov] : {std::pair{0, 75.0f}, std::pair{3, 102.857f}}) {
        BallWorld w;
        w.column(60);
        w.spawnBall();
        w.frames(5);
        w.stage->jumpType = jumpType;
        w.pointer(PointerEvent::Type::Down, {540, 1200});
        w.frames(2);
        // The screen's dpi is one inch in pixels, so this drags two inches down.
        w.pointer(PointerEvent::Type::Move, {540, 1200 - 2 * w.engine.input().screen().dpi});
        w.frames(240);
        EXPECT_NEAR(w.lens->fieldOfView, fov, 0.05f) << "jumpType " << jumpType;
        w.pointer(PointerEvent::Type::Up, {540, 0});
        w.frames(240);
        EXPECT_NEAR(w.lens->fieldOfView, 60, 0.05f) << "back to normal in flight";
    }
}

TEST(CameraFlow, DeathStopsTheCamera) {
    BallWorld w;
    w.column(60);
    w.spawnBall();
    w.frames(5);
    w.dragRelease(1);
    // Waits until the ball has slowed, so that the plate placed at its height is still within
    // reach when the tap comes.
    ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < 3; }, 300));
    w.plate(w.ballPos().y, 3, "death");
    w.tap();
    w.frames(3);
    EXPECT_TRUE(w.cameraGraph().getCurrentStateInfo(0).isName("dead"));
    Vec3 at = w.camera->transform().position();
    w.frames(60);
    EXPECT_TRUE(nearlyEqual(w.camera->transform().position(), at));
}
