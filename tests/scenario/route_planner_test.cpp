// The bot's way round: from a column under a ceiling, down onto a wheel that carries the ball
// across to the column that goes on up (the underwater level's trick, in small).
#include <gtest/gtest.h>

#include "ball_world.h"
#include "engine/scene/resources.h"
#include "game/ball/route_planner.h"
#include "game/objects/level_templates.h"
#include "game/objects/rotate_behaviour.h"
#include "game/rules/tags.h"

using namespace bb;
using namespace bb::test;

namespace {

/// The ball hangs at the top of a column (x = 0, up to 15) under a ceiling; a wheel turns below
/// it (centre (4, -40), 12 across) and reaches a second column (x = 10.5, from -60 to 40).
struct DetourWorld {
    BallWorld w;
    GameObject* column = nullptr;
    GameObject* wheel = nullptr;
    GameObject* farColumn = nullptr;
    Vec3 ball{0, 14, 1};
    explicit DetourWorld(bool withWheel = true) {
        registerLevelTemplates(w.engine.resources());
        w.stage->level.underwater = true;
        w.stage->level.underwaterDeathY = -75;
        column = &w.addBox({{0, -5, 6}, {5, 40, 5}, tags::good});
        w.addBox({{0, 15.5f, 6}, {9, 1, 15}, tags::wall});
        if (withWheel) {
            wheel = w.engine.scene().instantiate(*w.engine.resources().findTemplate(level_templates::path("wheelTemplate")),
                                                 Vec3{4, -40, 5.4f}, Quat::identity());
            wheel->transform().setLocalScale({2, 2, 2});
            wheel->getComponent<RotateBehaviour>()->speed = 60;
        }
        farColumn = &w.addBox({{10.5f, -10, 6}, {5, 100, 5}, tags::good});
        w.spawnBall(ball);
        w.frames(1);
    }
};

TEST(RoutePlanner, DropsFromAColumnUnderACeilingOntoTheWheelBelow) {
    DetourWorld d;
    RoutePlanner route;
    ASSERT_TRUE(route.engage(*d.w.stage, d.w.ball->transform(), *d.column, d.ball));
    std::optional<float> speed = route.launchNow(*d.w.stage, *d.column, d.ball, 0.25f, 0);
    ASSERT_TRUE(speed) << "the wheel below is the way round";
    EXPECT_LT(*speed, 16) << "the softest launch, to drop";
    // Falling past the column the stick stays in; in front of the wheel's rim it goes out.
    std::optional<float> tappedAt;
    for (float y = 10; y > -60 && !tappedAt; y -= 0.9f)
        if (route.tapNow(*d.w.stage, {0, y, 1}, -50).value_or(false)) tappedAt = y;
    ASSERT_TRUE(tappedAt);
    EXPECT_LT(*tappedAt, -34) << "not on the column";
    EXPECT_GT(*tappedAt, -46) << "on the wheel, which reaches 6 from its centre";
}

TEST(RoutePlanner, FindsNoWayWhereNoneLeadsHigher) {
    DetourWorld d(false);
    RoutePlanner route;
    EXPECT_FALSE(route.engage(*d.w.stage, d.w.ball->transform(), *d.column, d.ball))
        << "the far column is out of reach without the wheel";
    EXPECT_FALSE(route.active());
}

TEST(RoutePlanner, RidesTheWheelUntilTheFarColumnIsUnderTheBall) {
    DetourWorld d;
    RoutePlanner route;
    // On the wheel's left, 5.5 from its centre: the far column is reached from its right side.
    Vec3 onWheel{-1.5f, -40, 1};
    ASSERT_TRUE(route.engage(*d.w.stage, d.w.ball->transform(), *d.wheel, onWheel));
    EXPECT_FALSE(route.launchNow(*d.w.stage, *d.wheel, onWheel, 0.25f, 0)) << "waits while the column is not below";
    EXPECT_TRUE(route.active());
    Vec3 atRight{9.5f, -40, 1};
    EXPECT_TRUE(route.launchNow(*d.w.stage, *d.wheel, atRight, 0, 0)) << "the column lies on the ball's line";
}

// A rocking wheel swings the ball only so far: from where it stuck it never comes under the
// column off to the left, so the bot jumps back onto the same wheel at a moment that carries it
// further, and from there the column is reached.
TEST(RoutePlanner, JumpsBackOntoARockingWheelToSwingFurther) {
    BallWorld w;
    registerLevelTemplates(w.engine.resources());
    GameObject& wheel = *w.engine.scene().instantiate(
        *w.engine.resources().findTemplate(level_templates::path("trickyWheelTemplate")), Vec3{0, 85, 5.4f}, Quat::identity());
    wheel.transform().setLocalScale({2, 2, 2});
    wheel.getComponent<RotateBehaviour>()->speed = 1.5f;
    w.addBox({{-4, 117.5f, 6}, {3, 25, 5}, tags::good}); // x from -5.5 to -2.5, y from 105 to 130
    w.spawnBall({4, 80, 1});
    w.frames(1);
    // Where the stick went in, turning with the wheel.
    GameObject& stuck = w.engine.scene().createObject("stuck", &wheel.transform());
    stuck.transform().setPosition({4, 87, 1});
    RoutePlanner route;
    ASSERT_TRUE(route.engage(*w.stage, w.ball->transform(), wheel, stuck.transform().position()));
    std::optional<float> speed;
    float leftmost = INFINITY;
    for (int frame = 0; frame < 300 && !speed; ++frame) {
        Vec3 at = stuck.transform().position();
        leftmost = std::min(leftmost, at.x);
        speed = route.launchNow(*w.stage, wheel, at, 0, 0);
        if (!speed) w.frames(1);
    }
    ASSERT_TRUE(speed) << "a jump within one rocking";
    EXPECT_GT(leftmost, -2.5f) << "the swing alone never brings the ball under the column";
    Vec3 from = stuck.transform().position();
    std::optional<float> tappedAt;
    for (float y = from.y + 20; y > from.y - 12 && !tappedAt; y -= 0.5f)
        if (route.tapNow(*w.stage, {from.x, y, 1}, -20).value_or(false)) tappedAt = y;
    ASSERT_TRUE(tappedAt) << "the stick goes out on the way down";
    EXPECT_GT(*tappedAt, 79) << "onto the wheel again";
    EXPECT_LT(*tappedAt, 91);
}

} // namespace
