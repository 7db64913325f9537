// Draw calls on every level: the bot plays each of levels 0 to 199 for 20 seconds while every
// frame is turned into draw lists as a window does; the counters give the most calls any
// frame would send and the mean. The time is that of a collected frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "game_run.h"

namespace {

constexpr int kFrames = 1200;

void BM_DrawCalls(benchmark::State& state) {
    int most = 0;
    double sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<bench::GameRun>(int(state.range(0)), true);
        run->frames(2); // the loader, then the level's first frame
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            run->engine.frame(bench::kStep);
            most = std::max(most, run->renderer->stats().drawCalls);
            sum += run->renderer->stats().drawCalls;
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["maxDrawCalls"] = most;
    state.counters["meanDrawCalls"] = sum / kFrames;
}
BENCHMARK(BM_DrawCalls)->ArgName("level")->DenseRange(0, 199)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
