// What each world costs: building its template (every level load does it once), and a frame of
// its viewer scene at 1080 x 1920 drawn offscreen (Mesa's software renderer in CI), with the
// draw calls and triangles it sends.
#include <benchmark/benchmark.h>

#include "engine/backend/platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/worlds/more_worlds.h"
#include "game/scenes/world_viewer.h"
#include "game/scenes/game_scenes.h"

using namespace bb;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Each timed iteration covers instantiating the template, destroying the result and one engine
// frame. Finding the template and loading the empty scene that receives it happen once, outside
// the loop.
void BM_WorldBuild(benchmark::State& state) {
    Engine engine;
    registerWorldTemplates(engine.resources());
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    const Template* t = engine.resources().findTemplate(worlds::path(worldName(int(state.range(0)))));
    for (auto _ : state) {
        GameObject* root = engine.scene().instantiate(*t, Vec3::zero(), Quat::identity());
        engine.scene().destroy(*root);
        engine.frame(1.0f / 60);
    }
    state.SetLabel(worldName(int(state.range(0))));
}
// DenseRange includes both ends, hence the - 1; state.range(0) is the world's index.
BENCHMARK(BM_WorldBuild)->DenseRange(0, kWorldCount - 1)->ArgName("world")->Unit(benchmark::kMillisecond);

void BM_WorldFrameGl(benchmark::State& state) {
    // Static, so the context is opened once per process although this function is called again for
    // every world; after a failure each world is skipped.
    static bool gl = platform::openOffscreen();
    if (!gl) {
        state.SkipWithError("no offscreen OpenGL ES 3.0 (surfaceless EGL)");
        return;
    }
    // Created only once a context exists, and declared before the engine so that it outlives the
    // engine whose presenter refers to it.
    GlRenderer r(false);
    Engine engine;
    engine.input().setScreen({kWidth, kHeight, platform::dpiForHeight(kHeight)});
    registerGameResources(engine);
    registerWorldViewers(engine.scenes());
    engine.scenes().loadSceneNow(std::string(kWorldViewerPrefix) + worldName(int(state.range(0))));
    engine.setPresenter([&r](Scene& s) {
        r.beginFrame(kWidth, kHeight);
        r.renderScene(s);
        r.drawUi({});
        r.endFrame();
        r.finish();
    });
    for (int i = 0; i < 3; ++i)
        engine.frame(1.0f / 60); // uploads happen here
    for (auto _ : state)
        engine.frame(1.0f / 60);
    // Read after the last frame and stored as plain counters, which are not divided by the
    // iteration count.
    const RenderStats& s = r.stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.SetLabel(worldName(int(state.range(0))));
    // Drops the lambda holding a reference to r while r still exists.
    engine.setPresenter(nullptr);
}
BENCHMARK(BM_WorldFrameGl)
    ->DenseRange(0, kWorldCount - 1)
    ->ArgName("world")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
