// Frame cost of the lookdev scene with 2,000 extra palette blocks at 1080 x 1920, drawn offscreen
// (Mesa's software renderer in CI), and what the scene walk alone costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/runtime/engine.h"

using namespace bb;

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kBlocks = 2000;

void reportStats(benchmark::State& state, const Renderer& r) {
    const RenderStats& s = r.stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["culled"] = s.culled;
}

void runFrames(benchmark::State& state, Renderer& r) {
    Engine engine;
    engine.input().setScreen({kWidth, kHeight, platform::dpiForHeight(kHeight)});
    lookdev::registerScene(engine.scenes(), {kBlocks});
    engine.scenes().loadSceneNow(lookdev::kSceneName);
    engine.setPresenter([&r](Scene& s) {
        r.beginFrame(kWidth, kHeight);
        r.renderScene(s);
        r.drawUi({});
        r.endFrame();
        r.finish();
    });
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60); // uploads happen here
    for (auto _ : state) engine.frame(1.0f / 60);
    reportStats(state, r);
    engine.setPresenter(nullptr);
}

void BM_LookdevFrameGl(benchmark::State& state) {
    static bool gl = platform::openOffscreen();
    if (!gl) {
        state.SkipWithError("no offscreen OpenGL ES 3.0 (surfaceless EGL)");
        return;
    }
    GlRenderer r(false);
    r.setQuality(int(state.range(0)));
    runFrames(state, r);
}
BENCHMARK(BM_LookdevFrameGl)->Arg(0)->Arg(1)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine frame plus culling and batching, with nothing drawn.
void BM_LookdevFrameCollectOnly(benchmark::State& state) {
    NullRenderer r;
    runFrames(state, r);
}
BENCHMARK(BM_LookdevFrameCollectOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
