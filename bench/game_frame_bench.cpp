// A frame of the game while the bot plays, as `beakball --headless --autoplay --level N` runs
// it, and the same frame when the scene is also turned into draw lists as a window does (the
// GPU's part left out), with the draw calls that frame would send.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "game_run.h"

namespace {

constexpr int kWarmUp = 60, kFrames = 3000;

void BM_HeadlessFrame(benchmark::State& state) {
    bench::GameRun run(int(state.range(0)), false);
    run.frames(kWarmUp);
    for (auto _ : state) run.engine.frame(bench::kStep);
    run.describe(state);
}

void BM_CollectedFrame(benchmark::State& state) {
    bench::GameRun run(int(state.range(0)), true);
    run.frames(kWarmUp);
    int most = 0;
    double sum = 0;
    for (auto _ : state) {
        run.engine.frame(bench::kStep);
        most = std::max(most, run.renderer->stats().drawCalls);
        sum += run.renderer->stats().drawCalls;
    }
    run.describe(state);
    state.counters["maxDrawCalls"] = most;
    state.counters["meanDrawCalls"] = sum / double(state.iterations());
}

void frameArgs(benchmark::internal::Benchmark* b) {
    bench::withMinMax(b->ArgName("level")->Arg(28)->Arg(50)->Iterations(kFrames)->Repetitions(5))
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HeadlessFrame)->Apply(frameArgs);
BENCHMARK(BM_CollectedFrame)->Apply(frameArgs);

} // namespace

BENCHMARK_MAIN();
