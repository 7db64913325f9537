// One frame of a busy scene: 5,000 objects with behaviours (3,000 moving, 2,000 standing blocks
// with colliders, as a level's column is), a behaviour casting 100 rays against them, and 50
// endless tweens.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

using namespace bb;

namespace {

struct Bob : Behaviour {
    float phase = 0;
    void Update() override {
        phase += engine().time().deltaTime;
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x, std::sin(phase) * 0.5f, p.z});
    }
};

// A block that only looks at the frame, as most level objects do.
struct Watch : Behaviour {
    float seen = 0;
    void Update() override { seen += engine().time().deltaTime; }
};

struct Caster : Behaviour {
    int hits = 0;
    void Update() override {
        auto& physics = scene().system<PhysicsWorld>();
        for (int i = 0; i < 100; ++i)
            if (physics.raycast({float(i % 10), float(i * 2), 0}, Vec3::forward(), 10)) ++hits;
    }
};

void buildBusyScene(Scene& s) {
    for (int i = 0; i < 5000; ++i) {
        GameObject& go = s.createObject("block");
        go.transform().setPosition({float(i % 10), float(i / 10), 6});
        if (i < 2000) {
            go.addComponent<Watch>();
            go.addComponent<BoxCollider>(Vec3{0.9f, 0.9f, 0.9f});
        } else {
            go.addComponent<Bob>().phase = float(i) * 0.01f;
        }
    }
    s.createObject("caster").addComponent<Caster>();
    for (int i = 0; i < 50; ++i) {
        GameObject& go = s.createObject("spinner");
        tween::moveX(go.transform(), 5.0f, 1.0f + float(i) * 0.01f).setLoops(-1, LoopType::Yoyo);
    }
}

void BM_FrameOf5000Behaviours(benchmark::State& state) {
    Engine engine;
    engine.scenes().registerScene("busy", buildBusyScene);
    engine.scenes().loadSceneNow("busy");
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["objects"] = double(engine.scene().objectCount());
}
BENCHMARK(BM_FrameOf5000Behaviours)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
