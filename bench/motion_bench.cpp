// Cost of one frame of tweens and of animation state machines, by how many are running.
#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace bb;

namespace {

// Measures the per-frame cost of tweens and of animator state machines by driving them directly,
// without running whole engine frames. An engine with an empty scene hosts the objects, and the
// benchmark argument sets how many there are. Each timed iteration stands for one step of 1/60
// second.
struct Bench {
    Engine engine;
    Bench() {
        engine.scenes().registerScene("bench", [](Scene&) {});
        engine.scenes().loadSceneNow("bench");
    }
    Scene& scene() { return engine.scene(); }
};

void TweenFrame(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < state.range(0); ++i) {
        Transform& t = b.scene().createObject().transform();
        // Endless loops keep both tweens of each object running however many iterations are timed.
        tween::move(t, {1, 2, 3}, 1).setLoops(-1, LoopType::Yoyo);
        tween::localRotate(t, {0, 720, 0}, 2, tween::RotateMode::Beyond360).setLoops(-1);
    }
    TweenSystem& system = b.scene().system<TweenSystem>();
    // Set by hand because engine.frame, which would advance the clock, is not called here.
    b.engine.time().deltaTime = 1.0f / 60;
    for (auto _ : state)
        system.update();
    // Two tweens per object, so an argument of 100 counts 200 items per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(TweenFrame)->Arg(100)->Arg(1000);

struct Spin : StateBehaviour {
    float sum = 0;
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { sum += s.normalizedTime; }
};

void AnimatorFrame(benchmark::State& state) {
    Bench b;
    auto c = std::make_shared<AnimatorController>("bench");
    c->addTrigger("go");
    c->addFloat("vel");
    for (int l = 0; l < 2; ++l) {
        AnimatorLayer& layer = c->addLayer("layer");
        AnimatorState &a = layer.addState("a"), &s = layer.addState("b");
        a.addBehaviour<Spin>();
        s.addBehaviour<Spin>();
        // Needs both the trigger and a positive "vel"; the timed loop sets both before each
        // update.
        layer.addTransition(a, s).whenTrigger("go").whenGreater("vel", 0);
        layer.addTransition(s, a).exitTime(1);
        // With "vel" held at 1 this condition is never met, so it adds a transition without
        // changing the state.
        layer.addAnyStateTransition(a).whenLess("vel", -100);
    }
    std::vector<Animator*> animators;
    // All animators share one controller but hold their own parameters, which is why each is set
    // separately below.
    for (int i = 0; i < state.range(0); ++i)
        animators.push_back(&b.scene().createObject().addComponent<Animator>(c));
    for (auto _ : state) {
        for (Animator* a : animators) {
            a->setTrigger("go");
            a->setFloat("vel", 1);
            a->update(1.0f / 60);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimatorFrame)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
