// A level change as the player meets it: the scene unloaded, the next level built and its first
// frame run, for three of the biggest layouts. Once in a running game (its first level already
// played), and once as the first build after launch, in a fresh process each time (start a
// copy of this program), so that nothing made by an earlier build is reused.
// The first-build time is the CPU time of that process over the change (set as manual time).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "game_run.h"

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--first-level-change";

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_LevelChange(benchmark::State& state) {
    bench::GameRun run(0, false);
    run.frames(120);
    for (auto _ : state) {
        state.PauseTiming();
        run.saveLevel(int(state.range(0)));
        state.ResumeTiming();
        run.engine.scenes().loadSceneNow("main");
        run.engine.frame(bench::kStep);
    }
}

// The child: the app's set-up and the loader scene, then the two frames in which the loader
// hands over to the level (unload, build, first frame); prints their CPU seconds.
int firstLevelChange(int level) {
    bench::GameRun run(level, false);
    double start = cpuSeconds();
    run.frames(2);
    std::printf("%.9f\n", cpuSeconds() - start);
    return 0;
}

void BM_FirstLevelChange(benchmark::State& state) {
    std::string level = std::to_string(state.range(0));
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) return state.SkipWithError("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char self[] = "/proc/self/exe";
        std::string flag = kChildFlag;
        char* argv[] = {self, flag.data(), level.data(), nullptr};
        pid_t pid = 0;
        int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char text[64] = {};
        ssize_t got = failed ? -1 : read(out[0], text, sizeof text - 1);
        close(out[0]);
        int status = 0;
        if (!failed) waitpid(pid, &status, 0);
        if (got <= 0 || status != 0) return state.SkipWithError("the child run failed");
        state.SetIterationTime(std::atof(text));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return firstLevelChange(std::atoi(argv[2]));
    for (int level : {31, 49, 50}) {
        bench::withMinMax(benchmark::RegisterBenchmark("BM_LevelChange", BM_LevelChange)
                              ->ArgName("level")
                              ->Arg(level)
                              ->Iterations(10)
                              ->Repetitions(5))
            ->Unit(benchmark::kMillisecond);
        bench::withMinMax(benchmark::RegisterBenchmark("BM_FirstLevelChange", BM_FirstLevelChange)
                              ->ArgName("level")
                              ->Arg(level)
                              ->Iterations(1)
                              ->Repetitions(5)
                              ->UseManualTime())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
