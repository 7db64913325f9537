/*
 * Checks how a Rigidbody moves under gravity, forces, explosions and torque, and how it sleeps,
 * wakes, rests on colliders and shares a hierarchy with others. Each test sets up bodies, applies
 * a force or a change, steps a counted number of 0.02 s frames and compares the result with simple
 * mechanics. Tolerances leave room for stepwise integration, which differs slightly from the exact
 * formulas. Forces have to be added before the step that is meant to apply them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "physics_fixture.h"

using namespace bb;
using bb::test::PhysicsFixture;

namespace {

struct Bodies : PhysicsFixture {};

} // namespace

TEST_F(Bodies, GravityPullsDynamicBodiesOnly) {
    Rigidbody& falling = ball("falling", {0, 0, 0}, true);
    Rigidbody& floating = ball("floating", {5, 0, 0}, false);
    physics().setGravity({0, -10, 0});
    step(50); // one second
    EXPECT_NEAR(falling.velocity().y, -10.0f, 0.01f);
    // The exact fall is 0.5 * 10 * 1 = 5. Updating velocity before position in 50 steps sums to
    // 5.1 instead, which the tolerance admits.
    EXPECT_NEAR(falling.transform().position().y, -5.0f, 0.15f);
    EXPECT_TRUE(nearlyEqual(floating.transform().position(), {5, 0, 0}));
    physics().setGravity({0, 0, 0});
    Vec3 v = falling.velocity();
    step(5);
    EXPECT_TRUE(nearlyEqual(falling.velocity(), v, 1e-3f)) << "without gravity nothing changes it";
}

TEST_F(Bodies, KinematicSwitch) {
    Rigidbody& rb = ball("piece", {0, 0, 0}, true);
    rb.setIsKinematic(true);
    step(10);
    EXPECT_TRUE(nearlyEqual(rb.transform().position(), {0, 0, 0})) << "kinematic bodies ignore gravity";
    // This impulse must be dropped, not stored: the fall measured after the switch to dynamic
    // starts from rest.
    rb.addForce({0, 100, 0}, ForceMode::Impulse);
    step();
    EXPECT_TRUE(nearlyEqual(rb.transform().position(), {0, 0, 0})) << "and forces";

    rb.transform().setPosition({0, 10, 0});
    step();
    EXPECT_TRUE(nearlyEqual(rb.transform().position(), {0, 10, 0})) << "they follow their Transform";

    rb.setIsKinematic(false);
    rb.addForce({3, 0, 0}, ForceMode::VelocityChange);
    step(10);
    Vec3 p = rb.transform().position();
    // Ten steps are 0.2 s, so the exact drop is about 0.196. Sideways, 3 units/s over the same
    // time gives 0.6.
    EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f) << "dynamic again: it falls from rest where the Transform put it";
    EXPECT_NEAR(p.x, 0.6f, 0.01f);

    // The body is moving when it is switched, so this also checks that its velocity is cleared and
    // not merely paused.
    rb.setIsKinematic(true);
    Vec3 held = rb.transform().position();
    step(5);
    EXPECT_TRUE(nearlyEqual(rb.transform().position(), held)) << "switched back, it stops";
    EXPECT_TRUE(nearlyEqual(rb.velocity(), Vec3::zero()));
}

TEST_F(Bodies, ExplosionFallsOffWithDistanceAndRadiusZeroIsFullForce) {
    struct Case {
        float distance, radius, expectedSpeed; // force 100 on 1 kg over one 0.02 s step: 2 units/s at full strength
    };
    // Strength falls linearly to zero at the radius: at distance 1 of 10 it is 2 * (1 - 0.1) =
    // 1.8, at 8 it is 0.4, and at 12 nothing is left. Radius 0 turns the falloff off, so even
    // distance 100 gets the full 2.
    const Case cases[] = {
        {1, 10, 1.8f}, {8, 10, 0.4f}, {12, 10, 0}, {100, 0, 2.0f}, {0.5f, 0, 2.0f},
    };
    for (const Case& c : cases) {
        Rigidbody& rb = ball("b", {c.distance, 0, 0});
        rb.addExplosionForce(100, {0, 0, 0}, c.radius);
        step();
        EXPECT_NEAR(rb.velocity().magnitude(), c.expectedSpeed, 1e-3f) << c.distance << " from the centre, radius " << c.radius;
        EXPECT_NEAR(rb.velocity().y, 0, 1e-4f);
        // The ball is destroyed and a step taken so that the next case starts without it in the
        // scene.
        scene().destroy(rb.gameObject());
        step();
    }
}

TEST_F(Bodies, ExplosionUpwardModifierLifts) {
    Rigidbody& lifted = ball("lifted", {3, 0, 0});
    Rigidbody& pressed = ball("pressed", {-3, 0, 0});
    // The modifier lowers the point the push comes from, here to (0, -3, 0). From there to (3, 0,
    // 0) is equally far right and up, so x and y speeds match. A modifier of -3 raises the point
    // and presses the other ball down.
    lifted.addExplosionForce(100, {0, 0, 0}, 10, 3);
    pressed.addExplosionForce(100, {0, 0, 0}, 10, -3);
    step();
    EXPECT_GT(lifted.velocity().y, 0.5f);
    EXPECT_NEAR(lifted.velocity().x, lifted.velocity().y, 1e-3f) << "pushed from 3 below the centre: 45 degrees";
    EXPECT_LT(pressed.velocity().y, -0.5f);
}

TEST_F(Bodies, RelativeTorqueTurnsAboutTheBodysOwnAxis) {
    struct Case {
        Quat rotation;
        bool relative;
        Vec3 expectedAxis;
    };
    // A quarter turn about z carries the body's right axis onto world up, so relative and world
    // torque give clearly different axes.
    Quat quarterAboutZ = Quat::euler(0, 0, 90);
    const Case cases[] = {
        {Quat::identity(), true, Vec3::right()},
        {quarterAboutZ, true, quarterAboutZ * Vec3::right()},
        {quarterAboutZ, false, Vec3::right()},
    };
    for (const Case& c : cases) {
        // A unit cube has the same inertia about each of its axes, so the spin axis equals the
        // torque axis whatever the rotation.
        GameObject& go = box("spinner", {0, 0, 0});
        go.transform().setRotation(c.rotation);
        auto& rb = go.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setAngularDrag(0);
        if (c.relative) rb.addRelativeTorque({5, 0, 0});
        else rb.addTorque({5, 0, 0});
        step();
        Vec3 w = rb.angularVelocity();
        EXPECT_GT(w.magnitude(), 0.1f);
        EXPECT_TRUE(nearlyEqual(w.normalized(), c.expectedAxis, 1e-3f))
            << "relative " << c.relative << " turned about " << w.x << ", " << w.y << ", " << w.z;
        scene().destroy(go);
        step();
    }
}

TEST_F(Bodies, RestingBodiesSleepAndWake) {
    box("ground", {0, -1, 0}, {10, 1, 10});
    Rigidbody& rb = ball("ball", {0, 0, 0}, true);
    // The ball starts just touching the ground, whose top is at -0.5. Five seconds give it ample
    // time to fall asleep.
    step(250);
    EXPECT_TRUE(rb.isSleeping());
    // Adding a force wakes the body at once, before any step runs.
    rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb.isSleeping());
    step();
    EXPECT_GT(rb.transform().position().y, 0.0f);

    step(250);
    ASSERT_TRUE(rb.isSleeping());
    rb.wakeUp();
    EXPECT_FALSE(rb.isSleeping());
    rb.sleep();
    EXPECT_TRUE(rb.isSleeping());
}

TEST_F(Bodies, CollidersBelowFormOneBodyAndLayersFilterContacts) {
    // A body made of a box with a child box hanging 2 below: the child lands first.
    box("ground", {0, -5, 0}, {20, 1, 20});
    GameObject& root = box("root", {0, 0, 0});
    GameObject& foot = box("foot", {0, -2, 0});
    // The foot joins the hierarchy before the body is added to the root, and both boxes then move
    // as one body.
    foot.transform().setParent(&root.transform());
    auto& rb = root.addComponent<Rigidbody>();
    // Without rotation the body cannot tip over on its narrow foot, so the heights below stay
    // exact.
    rb.setConstraints(Freeze::Rotation);
    // The foot's underside is at -2.5 and the ground's top at -4.5, so the whole body drops 2
    // units and stops.
    step(150);
    EXPECT_NEAR(root.transform().position().y, -2.0f, 0.05f) << "the foot rests on the ground";
    EXPECT_NEAR(foot.transform().position().y, -4.0f, 0.05f);

    // Layers that do not meet let the body fall through.
    foot.setLayer(3);
    root.setLayer(3);
    // Set as (0, 3) and asked as (3, 0): the order of the two layers must not matter.
    physics().setLayerCollision(0, 3, false);
    EXPECT_FALSE(physics().layersCollide(3, 0));
    // In 0.6 s a free fall covers about 1.8 units, which takes the root from -2 to well below -3.
    step(30);
    EXPECT_LT(root.transform().position().y, -3.0f);
}

TEST_F(Bodies, ASleepingBodyFallsWhenWhatHeldItGoes) {
    GameObject& crate = box("crate", {0, 0, 0});
    GameObject& top = box("top", {0, 1, 0});
    auto& rb = top.addComponent<Rigidbody>();
    step(250);
    ASSERT_TRUE(rb.isSleeping());
    // Nothing touches the sleeping body directly. Removing its support has to wake it, and 0.2 s
    // of falling lowers it by about 0.2, past the 0.9 limit.
    crate.setActive(false);
    step(10);
    EXPECT_LT(top.transform().position().y, 0.9f);
}

TEST_F(Bodies, NestedDynamicBodiesEachKeepTheirOwnMotion) {
    // The inner body is created first, so a write-back in creation order would let the outer one
    // drag it off its simulated pose.
    Rigidbody& inner = ball("inner", {0, 0, 0});
    Rigidbody& outer = ball("outer", {5, 0, 0});
    inner.transform().setParent(&outer.transform());
    inner.setVelocity({0, 1, 0});
    outer.setVelocity({1, 0, 0});
    // In one second the outer body moves from x = 5 to 6. If the inner one were carried along by
    // its parent it would end at x = 1, but it must stay at 0 and only rise.
    step(50);
    EXPECT_TRUE(nearlyEqual(outer.transform().position(), {6, 0, 0}, 1e-3f));
    EXPECT_TRUE(nearlyEqual(inner.transform().position(), {0, 1, 0}, 1e-3f));
}
