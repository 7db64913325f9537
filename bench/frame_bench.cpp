// One frame of a busy scene: 5,000 objects whose behaviours move them every frame, and 50
// endless tweens.
#include <benchmark/benchmark.h>

#include <cmath>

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

void buildBusyScene(Scene& s) {
    for (int i = 0; i < 5000; ++i) {
        GameObject& go = s.createObject("block");
        go.transform().setPosition({float(i % 10), float(i / 10), 6});
        go.addComponent<Bob>().phase = float(i) * 0.01f;
    }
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
