/*
 * Gives physics tests a running Engine with a scene that starts empty, then fills it on request.
 * The constructor registers and loads that scene, so a test body can place objects from its first
 * line. The placing helpers build on object(), look the scene up afresh at each call and return
 * references to what they created, which a test adjusts before it calls step() to advance the
 * simulation.
 */
#pragma once
// A loaded empty scene with helpers to place colliders and step the simulation.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb::test {

struct PhysicsFixture : ::testing::Test {
    Engine engine;
    PhysicsFixture() {
        engine.scenes().registerScene("physics", [](Scene&) {});
        engine.scenes().loadSceneNow("physics");
    }
    Scene& scene() { return engine.scene(); }
    PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }
    /// One frame of exactly one fixed step.
    void step(int frames = 1) {
        // Feeding the engine its own fixed delta keeps simulated time countable: at 0.02 s per
        // step, step(50) is one second.
        for (int i = 0; i < frames; ++i) engine.frame(engine.time().fixedDeltaTime);
    }
    GameObject& object(const std::string& name, Vec3 position, int layer = 0, const std::string& tag = "Untagged") {
        GameObject& go = scene().createObject(name);
        go.transform().setPosition(position);
        go.setLayer(layer);
        go.setTag(tag);
        return go;
    }
    GameObject& box(const std::string& name, Vec3 position, Vec3 size = Vec3::one(), int layer = 0,
                    const std::string& tag = "Untagged") {
        GameObject& go = object(name, position, layer, tag);
        // The size goes to the collider and the Transform's scale stays as it was, so a test can
        // change scale separately.
        go.addComponent<BoxCollider>(size);
        return go;
    }
    /// A dynamic sphere of radius 0.5 without gravity unless asked.
    Rigidbody& ball(const std::string& name, Vec3 position, bool gravity = false) {
        GameObject& go = object(name, position);
        go.addComponent<SphereCollider>(0.5f);
        auto& rb = go.addComponent<Rigidbody>();
        rb.setUseGravity(gravity);
        return rb;
    }
};

} // namespace bb::test
