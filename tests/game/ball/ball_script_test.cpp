/*
 * Exercises the ball and its parts in an otherwise empty scene. Some tests instantiate the plain
 * template or go through SetupBall, which also replaces an old ball, places the new one and paints
 * its texture. Others add one bare component and call its hooks, such as OnJumpStarted and
 * OnJumpEnded, directly. The current ball is held in the static BallScript::ball, which a newly
 * created ball takes over.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/ball/aim_rules.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_setup.h"
#include "game/ball/ball_template.h"
#include "game/ball/eye_script.h"

using namespace bb;

namespace {

struct BallBody : ::testing::Test {
    Engine engine;
    BallBody() {
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
    }
    Scene& scene() { return engine.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    // The object carries nothing but the component, so a test must fill in each part that the
    // method under test uses.
    template <class T> T& bare() { return scene().createObject("ball").addComponent<T>(); }
};

} // namespace

TEST_F(BallBody, PlainTemplateHasTheParts) {
    GameObject* go = scene().instantiate(plainBallTemplate(), {0, 1.1f, 1}, Quat::identity());
    auto* ball = go->getComponent<BallScript>();
    ASSERT_TRUE(ball);
    // Instantiating the template is enough to make the ball current.
    EXPECT_EQ(BallScript::ball.get(), ball);
    EXPECT_EQ(int(ball->bones.size()), kStickBones);
    ASSERT_TRUE(ball->sphere && ball->beak && ball->cylinder && ball->shatteredBeak && ball->trail && ball->fire && ball->eyes);
    EXPECT_FALSE(ball->shatteredBeak->activeSelf());
    EXPECT_FALSE(ball->firePlaying());
    EXPECT_TRUE(go->getComponent<Animator>());
    frames(1);
    EXPECT_TRUE(nearlyEqual(ball->sphere->transform().position(), {0, 1.1f, 1}, 1e-4f)) << "the body sits on the stick's end";
    ball->SetPoleVisible(false);
    EXPECT_FALSE(ball->cylinder->activeSelf());
}

TEST_F(BallBody, BounceWithoutEyesDoesNothingAndWithEyesSquints) {
    BallScript& plain = bare<BallScript>();
    plain.Bounce(); // no eyes: nothing to do, nothing to crash
    EyeScript& eyes = scene().createObject("eyes").addComponent<EyeScript>();
    plain.eyes = &eyes;
    frames(1);
    plain.Bounce();
    // The squint shows at once, with no frame between the bounce and this check.
    EXPECT_EQ(eyes.shownFrame(), 2);
    frames(20); // 0.33 s: still resting on frame 2
    EXPECT_EQ(eyes.shownFrame(), 2);
    // Thirty frames since the bounce make 0.5 s.
    frames(10); // past 0.4 s the rest of the blink plays
    EXPECT_GT(eyes.shownFrame(), 2);
}

TEST_F(BallBody, AttractTargetOnlyWhileMovingAndOutsideTheDeadBand) {
    struct Case {
        float moved, ballX, targetX, expectX;
    };
    // A movement of 0.05 is too little to be pulled, while 0.5 moves the ball from 2 to 1.9, and
    // from -2 to -1.9 on the other side. In the last case the ball is just 0.05 off the target,
    // inside the dead band, so it stays.
    for (Case c : {Case{0.05f, 2, 0, 2}, {0.5f, 2, 0, 1.9f}, {0.5f, -2, 0, -1.9f}, {0.5f, 0.05f, 0, 0.05f}}) {
        BallScript& b = bare<BallScript>();
        GameObject& target = scene().createObject("target");
        target.transform().setPosition({c.targetX, 0, 0});
        b.transform().setPosition({c.ballX, 0, 0});
        b.speed = c.moved;
        b.AttractTarget(target.transform(), 0.1f);
        EXPECT_NEAR(b.transform().position().x, c.expectX, 1e-5f) << c.moved << " " << c.ballX;
    }
}

TEST_F(BallBody, SpikesShrinkDuringAJumpAndComeBackAtOnceOnLanding) {
    Spike& s = bare<Spike>();
    s.SpikeMesh = &scene().createObject("spikes");
    s.OnJumpStarted();
    frames(21); // 0.35 s, half way
    float mid = s.SpikeMesh->transform().localScale().x;
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 0.5f);
    s.OnJumpEnded();
    EXPECT_FLOAT_EQ(s.SpikeMesh->transform().localScale().x, 1);
    // Landing must also end the shrinking that was under way; if it went on, these frames would
    // bring the scale below 1 again.
    frames(5);
    EXPECT_FLOAT_EQ(s.SpikeMesh->transform().localScale().x, 1);
}

TEST_F(BallBody, DiscoBeamsPlayOnlyInFlight) {
    Disco& d = bare<Disco>();
    d.discoBeams = &scene().createObject("beams");
    // Starts switched off so that the next check proves the hook switched it on.
    d.discoBeams->setActive(false);
    d.OnJumpStarted();
    EXPECT_TRUE(d.discoBeams->activeSelf());
    d.OnJumpEnded();
    EXPECT_FALSE(d.discoBeams->activeSelf());
}

TEST(BallTexture, StrokeBandIsSixRows) {
    auto t = plainBallTexture(Color{1, 0, 0}, Color{0, 0, 1});
    ASSERT_EQ(t->width, 10);
    ASSERT_EQ(t->height, 100);
    // Without linear filtering the edges of the band stay hard.
    EXPECT_FALSE(t->filterLinear);
    for (int y = 0; y < 100; ++y) {
        // Rows 47 to 52 straddle the middle of the 100 rows. Channel 0 is red, the ball's colour,
        // and channel 2 is blue, the stroke's.
        bool stroke = y >= 47 && y <= 52;
        EXPECT_EQ(t->pixel(3, y)[2], stroke ? 255 : 0) << "row " << y;
        EXPECT_EQ(t->pixel(3, y)[0], stroke ? 0 : 255) << "row " << y;
    }
}

TEST_F(BallBody, SetupBallReplacesTheOldBallAndShootsTheStick) {
    struct Case {
        int level;
        bool extend;
    };
    // The stick shoots out on levels 0 and 9 but not on 4 and 14.
    for (Case c : {Case{0, true}, {4, false}, {14, false}, {9, true}}) {
        BallSetup setup;
        setup.level = c.level;
        setup.theme.ballColor = Color{1, 0, 0};
        BallScript* first = SetupBall(scene(), plainBallTemplate(), setup, nullptr, nullptr);
        ASSERT_TRUE(first);
        // Passing the first ball as the old one is what has it destroyed.
        BallScript* second = SetupBall(scene(), plainBallTemplate(), setup, first, nullptr);
        EXPECT_EQ(BallScript::ball.get(), second);
        // No frame has run since, so the old object is only marked for destruction and can still
        // be asked.
        EXPECT_TRUE(first->gameObject().isDestroying());
        EXPECT_EQ(second->gameObject().getComponent<Animator>()->getBool("extend"), c.extend) << "level " << c.level;
        ASSERT_TRUE(second->texture());
        // Row 0 lies outside the stroke band and so shows the red from the theme.
        EXPECT_EQ(second->texture()->pixel(0, 0)[0], 255);
        EXPECT_TRUE(nearlyEqual(second->transform().position(), {0, 1.1f, 1}));
    }
}

TEST_F(BallBody, SecondChanceResumesAtTheLastLanding) {
    GameObject& camera = scene().createObject("Main Camera");
    BallSetup setup;
    // The ball's position comes first, then the camera's.
    setup.secondChance = BallSetup::Resume{{0, 42, 1}, {4, 45.5f, -15.7f}};
    BallScript* ball = SetupBall(scene(), plainBallTemplate(), setup, nullptr, &camera.transform());
    EXPECT_TRUE(nearlyEqual(ball->transform().position(), {0, 42, 1}));
    EXPECT_TRUE(nearlyEqual(camera.transform().position(), {4, 45.5f, -15.7f}));
    // A resumed ball rests where it landed, unlike one that starts on the stick.
    EXPECT_FALSE(ball->hangsFromStick());
}

TEST_F(BallBody, TheSkinsPoseDecidesHowTheBodyFollowsTheBend) {
    struct Case {
        Skin skin;
        float expectX; ///< local x angle of the body for a bend of -30 from a body turned 20 about x
    };
    // Angles read back between 0 and 360. The plain ball adds the bend to its own turn, 20 - 30 =
    // -10, read as 350. Cat and Knight take the bend alone, -30, read as 330, and lose the 20.
    // Disco follows a rule of its own and ends at 60.
    for (Case c : {Case{Skin::Ball, 350}, {Skin::Cat, 330}, {Skin::Disco, 60}, {Skin::Knight, 330}}) {
        GameObject* go = scene().instantiate(plainBallTemplate(), {0, 1.1f, 1}, Quat::identity());
        BallScript& ball = *go->getComponent<BallScript>();
        ball.skin = &skinInfo(c.skin);
        // The turn is set before the call because PoseBody is handed the body's current rotation
        // as its starting point.
        ball.sphere->transform().setLocalRotation(Quat::euler(20, 0, 0));
        ball.PoseBody(-30, ball.sphere->transform().rotation(), FloorQuery{});
        EXPECT_NEAR(ball.sphere->transform().localEulerAngles().x, c.expectX, 1e-3f) << skinInfo(c.skin).name;
        EXPECT_EQ(ball.dressed(), c.skin != Skin::Ball);
    }
}
