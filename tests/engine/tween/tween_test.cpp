/*
 * Runs tweens inside a real engine, stepping frames by hand and reading the position, rotation or
 * variable they drive. Creating a tween returns a handle that can change, pause, complete or kill
 * it, and that must stay harmless once the tween has ended. Callbacks are counted to show that
 * they fire the right number of times. Targets and scenes are also destroyed mid-tween, since a
 * tween must not outlive what it acts on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/mathf.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace bb;

namespace {

// Frames of a quarter second keep every sampled time exact in binary.
constexpr float kStep = 0.25f;

struct TweenFixture : ::testing::Test {
    Engine engine;
    // Owned by the scene, so it must not be used once the object is destroyed or another scene is
    // loaded.
    GameObject* go = nullptr;
    // An object needs a current scene, so an empty one is registered and loaded at once before the
    // target is created.
    TweenFixture() {
        engine.scenes().registerScene("empty", [](Scene&) {});
        engine.scenes().loadSceneNow("empty");
        go = &engine.scene().createObject("target");
    }
    Transform& t() { return go->transform(); }
    // Advances the whole engine n times; with the default step, four frames make one second.
    void frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    float x() { return t().position().x; }
};

struct Counter {
    int n = 0;
    // The callback points back at this counter, which must therefore stay in place and outlive any
    // tween that may still call it.
    std::function<void()> fn() {
        return [this] { ++n; };
    }
};

} // namespace

TEST_F(TweenFixture, RunsOverItsDurationAndCompletesOnce) {
    Counter done;
    Tween tw = tween::moveX(t(), 1, 1).setEase(Ease::Linear).onComplete(done.fn());
    frames(2);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_TRUE(tw.isActive());
    frames(2);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_EQ(done.n, 1);
    EXPECT_FALSE(tw.isActive());
    frames(2);
    EXPECT_EQ(done.n, 1);
    // A handle to an ended tween is inert.
    tw.setEase(Ease::InQuad).setLoops(3).onComplete(done.fn());
    // Both calls would normally complete a live tween; the count must stay at 1.
    tw.kill(true);
    tw.complete();
    EXPECT_EQ(done.n, 1);
    Tween empty;
    EXPECT_FALSE(empty.isActive());
    empty.pause();
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    tween::moveX(t(), 1, 1);
    frames(2);
    // Halfway, OutQuad gives 1 - 0.5^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(x(), 0.75f);
}

TEST_F(TweenFixture, DelayWaitsAndStartValueIsReadWhenItEnds) {
    Counter started;
    tween::moveX(t(), 10, 1).setEase(Ease::Linear).setDelay(0.5f).onStart(started.fn());
    frames(1);
    t().setPosition({2, 0, 0}); // moved by someone else during the delay
    frames(1);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_EQ(started.n, 1) << "the delay has just ended";
    frames(2);
    // From 2 to 10, halfway is 6. Had the start been read at creation, when x was 0, it would be
    // 5.
    EXPECT_FLOAT_EQ(x(), 6.0f) << "halfway from where it stood when the delay ended";
}

TEST_F(TweenFixture, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> xs; // x after each quarter second, duration 1
    };
    // The last two values in each row match because the extra frame checks that the tween stays at
    // its end. Restart shows 0 at the inner loop boundary, as that moment already belongs to the
    // next loop, while the final boundary shows 1.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {LoopType::Yoyo,
         3,
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        {LoopType::Incremental, 2, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        // The previous case leaves the target at its own end position, and the expected values
        // assume a start at 0.
        t().setPosition({});
        Counter steps, done;
        tween::moveX(t(), 1, 1)
            .setEase(Ease::Linear)
            .setLoops(c.loops, c.type)
            .onStepComplete(steps.fn())
            .onComplete(done.fn());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            frames(1);
            EXPECT_NEAR(x(), c.xs[i], 1e-5f) << "after frame " << i + 1;
        }
        // The last loop counts as a step too, so three loops give three steps and one completion.
        EXPECT_EQ(steps.n, c.loops);
        EXPECT_EQ(done.n, 1);
    }
}

TEST_F(TweenFixture, EndlessYoyoNeverCompletesAndIgnoresComplete) {
    Counter done;
    Tween tw = tween::scale(t(), 1.5f, 0.4f).setLoops(-1, LoopType::Yoyo).onComplete(done.fn());
    // Four seconds in all, or ten loops of 0.4 s.
    frames(40, 0.1f);
    EXPECT_TRUE(tw.isActive());
    tw.complete();
    EXPECT_TRUE(tw.isActive());
    // Endless loops have no final value to jump to, so even a completing kill ends the tween
    // without calling onComplete.
    tw.kill(true);
    EXPECT_FALSE(tw.isActive());
    EXPECT_EQ(done.n, 0);
}

TEST_F(TweenFixture, UnscaledTweenRunsAtTimeScaleZero) {
    GameObject& other = engine.scene().createObject("other");
    engine.time().timeScale = 0;
    tween::moveX(t(), 1, 1).setEase(Ease::Linear).setUnscaled();
    tween::moveX(other.transform(), 1, 1).setEase(Ease::Linear);
    frames(2);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 0.0f);
    engine.time().timeScale = 1;
    // The scaled tween did not save up the stopped half second: two frames at normal scale bring
    // it to 0.5, not 1.
    frames(2);
    EXPECT_FLOAT_EQ(other.transform().position().x, 0.5f);
}

TEST_F(TweenFixture, RotationModes) {
    // Sums the frame-to-frame turn, so whole extra turns show.
    auto turned = [&](tween::RotateMode mode, float toY) {
        t().setLocalRotation(Quat::identity());
        tween::localRotate(t(), {0, toY, 0}, 1, mode).setEase(Ease::Linear);
        float total = 0, last = 0;
        for (int i = 0; i < 64; ++i) {
            // Steps of 1/64 s add up to exactly one second. The fastest case turns 1000 / 64 =
            // 15.6 degrees a frame, well under the 180 beyond which deltaAngle would report the
            // wrong direction.
            frames(1, 1.0f / 64);
            float y = t().localEulerAngles().y;
            total += deltaAngle(last, y);
            last = y;
        }
        return total;
    };
    EXPECT_NEAR(turned(tween::RotateMode::Beyond360, 1000), 1000, 0.05f);
    // 1000 less two full turns is 280, and from 0 that is nearer by going back 80.
    EXPECT_NEAR(turned(tween::RotateMode::Fast, 1000), -80, 0.05f) << "1000 is 280, reached the short way";
    EXPECT_NEAR(turned(tween::RotateMode::Beyond360, -120), -120, 0.05f);
    EXPECT_NEAR(turned(tween::RotateMode::Fast, 270), -90, 0.05f);
}

TEST_F(TweenFixture, RotationBackFromAWrappedAngleTakesTheShortWay) {
    // A door opened to z = -120 reads back as 240; closing to 0 turns back 120, not on round.
    t().setLocalEulerAngles({0, 0, -120});
    tween::localRotate(t(), {0, 0, 0}, 1).setEase(Ease::Linear);
    frames(2);
    // Half of the 120 degree turn from 240 up to 360 gives 300; going down through 180 would read
    // 120.
    EXPECT_NEAR(t().localEulerAngles().z, 300, 1e-3f);
}

TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheStart) {
    t().setLocalPosition({1, 1, 1});
    tween::localMove(t(), {0, 2, 15}, 1).setRelative();
    frames(4);
    EXPECT_EQ(t().localPosition(), (Vec3{1, 3, 16}));
}

TEST_F(TweenFixture, KillWithAndWithoutCompleting) {
    Counter done;
    Tween a = tween::moveX(t(), 1, 1).setEase(Ease::Linear).onComplete(done.fn());
    frames(1);
    a.kill();
    frames(2);
    EXPECT_FLOAT_EQ(x(), 0.25f) << "stays where it was";
    EXPECT_EQ(done.n, 0);

    Tween b = tween::moveX(t(), 4, 1).onComplete(done.fn());
    frames(1);
    b.kill(true);
    // Checked before another frame runs, because a completing kill sets the end value and calls
    // onComplete within the call itself.
    EXPECT_FLOAT_EQ(x(), 4.0f);
    EXPECT_EQ(done.n, 1);
    frames(1);
    EXPECT_EQ(done.n, 1);
}

TEST_F(TweenFixture, CompleteJumpsToTheEndOfTheLastLoop) {
    Counter done;
    Tween tw = tween::moveX(t(), 1, 1).setLoops(2, LoopType::Yoyo).setDelay(3).onComplete(done.fn());
    // No frame has run and the 3 s delay is still pending, so completing must work without either.
    tw.complete(); // even before it started
    EXPECT_FLOAT_EQ(x(), 0.0f) << "two yoyo loops end where they began";
    EXPECT_EQ(done.n, 1);
    EXPECT_FALSE(tw.isActive());
}

TEST_F(TweenFixture, TweenDiesSilentlyWithItsTarget) {
    Counter done, updates;
    Tween tw = tween::moveX(t(), 1, 1).onComplete(done.fn()).onUpdate(updates.fn());
    float value = 0;
    auto& owner = go->addComponent<Behaviour>();
    // The tweened float is a plain local, so the behaviour passed as owner is what ties this tween
    // to the object's life.
    Tween v = tween::to(owner, value, 1, 1).onComplete(done.fn());
    frames(1);
    engine.scene().destroy(*go);
    frames(1); // the object is gone at the end of this frame
    // Taken after the destroying frame, in which the tween may still have updated; from here on
    // the count must not move.
    int before = updates.n;
    frames(8);
    EXPECT_FALSE(tw.isActive());
    EXPECT_FALSE(v.isActive());
    EXPECT_EQ(done.n, 0);
    EXPECT_EQ(updates.n, before);
    // Dead tweens have to leave the system, not merely stop reporting themselves as active.
    EXPECT_EQ(engine.scene().system<TweenSystem>().activeCount(), 0);
    tw.kill(true); // no target to complete on
    EXPECT_EQ(done.n, 0);
}

TEST_F(TweenFixture, KillTweensOfEndsOnlyThatTarget) {
    GameObject& other = engine.scene().createObject("other");
    tween::moveX(t(), 1, 1);
    tween::scale(t(), 2, 1);
    Tween kept = tween::moveX(other.transform(), 1, 1);
    EXPECT_EQ(tween::killTweensOf(t()), 2);
    EXPECT_EQ(tween::killTweensOf(t()), 0);
    EXPECT_TRUE(kept.isActive());
}

TEST_F(TweenFixture, KillTweensOfWithCompleteStopsAChainThatRestartsItself) {
    // A banner rocking back and forth: each end starts the next swing on the same target.
    std::function<void()> swing = [&] {
        // Angles read back from 0 to 360, so an end at -10 reads as 350 and sends the next swing
        // to 10, while 10 sends it to -10. The callback refers to swing itself, which must outlive
        // the chain.
        tween::localRotate(t(), {0, 0, t().localEulerAngles().z > 180 ? 10.0f : -10.0f}, 1).onComplete(swing);
    };
    swing();
    frames(10);
    // Completing a swing starts another on the same target, so visiting new tweens as well would
    // never finish.
    EXPECT_EQ(tween::killTweensOf(t(), true), 1) << "the swing started by completing is not visited";
}

TEST_F(TweenFixture, ChainedTweenStartsWhereThePreviousEnded) {
    tween::moveX(t(), 1, 0.5f).setEase(Ease::Linear).onComplete([&] {
        tween::moveX(t(), 3, 1).setEase(Ease::Linear);
    });
    frames(2);
    // The second tween was created during this frame's completion and must not have moved yet; two
    // more frames then take it halfway from 1 to 3.
    EXPECT_FLOAT_EQ(x(), 1.0f);
    frames(2);
    EXPECT_FLOAT_EQ(x(), 2.0f);
}

TEST_F(TweenFixture, SettingsChangeARunningTween) {
    Tween tw = tween::moveX(t(), 1, 1);
    frames(2);
    EXPECT_FLOAT_EQ(x(), 0.75f);
    tw.setEase(Ease::Linear);
    frames(1);
    // The new curve applies to the whole elapsed time: three quarters through, Linear gives 0.75,
    // which happens to equal OutQuad's value one frame earlier.
    EXPECT_FLOAT_EQ(x(), 0.75f);
    tw.pause();
    frames(4);
    EXPECT_FLOAT_EQ(x(), 0.75f);
    EXPECT_FALSE(tw.isPlaying());
    tw.play();
    frames(1);
    // Only the last quarter was left, so one frame finishes it; the four paused frames did not
    // count.
    EXPECT_FLOAT_EQ(x(), 1.0f);
}

TEST_F(TweenFixture, ValuesColoursAndOpacityThroughSetters) {
    auto& owner = go->addComponent<Behaviour>();
    // Opacity starts at -1, outside the tweened range, so the 0.5 below can only come from the
    // setter.
    float field = 0, opacity = -1, viaSetter = 0;
    Color color;
    Vec3 vec;
    tween::to(owner, field, 10, 1).setEase(Ease::Linear);
    tween::alpha(
        owner, 1, [&](float a) { opacity = a; }, 0, 1)
        .setEase(Ease::Linear);
    tween::color(
        owner, Color::white(), [&](Color c) { color = c; }, Color::black(), 1)
        .setEase(Ease::Linear);
    // The getter supplies the start value and the setter receives each new one, so the tween needs
    // no address of the variable.
    tween::to(
        owner, [&] { return viaSetter; }, [&](float v) { viaSetter = v; }, 2.0f, 1)
        .setEase(Ease::Linear);
    tween::to(
        owner, [&] { return vec; }, [&](Vec3 v) { vec = v; }, Vec3{4, 0, 0}, 1)
        .setEase(Ease::Linear);
    frames(2);
    EXPECT_FLOAT_EQ(field, 5);
    EXPECT_FLOAT_EQ(viaSetter, 1);
    EXPECT_FLOAT_EQ(opacity, 0.5f);
    EXPECT_EQ(color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(vec, (Vec3{2, 0, 0}));
}

TEST_F(TweenFixture, DelayedCalls) {
    Counter calls;
    engine.time().timeScale = 0;
    tween::delayedCall(*go, 0.3f, calls.fn()).setUnscaled();
    Tween scaled = tween::delayedCall(engine.scene(), 0.3f, calls.fn());
    // At 0.1 s this call would be due in the first frame, so the zero count after it shows that
    // the kill worked.
    Tween cancelled = tween::delayedCall(*go, 0.1f, calls.fn()).setUnscaled();
    cancelled.kill();
    frames(1);
    EXPECT_EQ(calls.n, 0);
    // Half a second has now passed, beyond the 0.3 s delay that one frame of 0.25 s did not reach.
    frames(1);
    EXPECT_EQ(calls.n, 1) << "only the unscaled call ran at time scale 0";
    EXPECT_TRUE(scaled.isActive());
}

TEST_F(TweenFixture, TweensOfAnUnloadedSceneAreGone) {
    Tween tw = tween::moveX(t(), 1, 1);
    // Loading replaces the scene and its objects, so from here on only the handle may be used, not
    // the target.
    engine.scenes().loadSceneNow("empty");
    EXPECT_FALSE(tw.isActive());
    tw.kill(true);
}
