// The whole game process, started from nothing: how long a cold start takes to the first
// gameplay frame, headless and in a window, and the most memory a run holds at once. Each
// repetition starts `beakball` (the one built beside this program, or BEAKBALL_BENCH_BINARY)
// afresh with an empty data folder. Set BEAKBALL_BENCH_BASELINE to another build of the game to
// measure it in the same run, interleaved with --benchmark_enable_random_interleaving=true.
//
// The time is the process's CPU time (user + system, as the kernel accounts the finished child),
// so a loaded machine moves it little; the counters give the wall seconds and the peak resident
// memory in MiB. The window cases need a display (DISPLAY, e.g. Xvfb) and are skipped without.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game_run.h"

extern char** environ;

namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    bool window;
};

const Case kCases[] = {
    {"ColdStartHeadless/level:28", {"--headless", "--level", "28", "--frames", "2"}, false},
    {"PeakHeadless/level:28", {"--headless", "--level", "28", "--autoplay", "--frames", "3600"}, false},
    {"PeakHeadless/level:50", {"--headless", "--level", "50", "--autoplay", "--frames", "3600"}, false},
    {"ColdStartWindow/level:28", {"--level", "28", "--frames", "2"}, true},
    {"PeakWindow/540x960/level:28", {"--level", "28", "--autoplay", "--frames", "120"}, true},
    {"PeakWindow/1080x1920/quality:0/level:50",
     {"--level", "50", "--autoplay", "--frames", "120", "--window", "1080x1920", "--quality", "0"},
     true},
};

std::string besideThisProgram(const char* name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }

void BM_Process(benchmark::State& state, std::string binary, Case c) {
    if (c.window && !std::getenv("DISPLAY")) return state.SkipWithError("no display (set DISPLAY)");
    double wall = 0, peak = 0;
    for (auto _ : state) {
        std::string dir = bench::freshDataDir("process").string();
        std::vector<std::string> args{binary};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--data-dir", dir});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        timespec start{}, end{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        pid_t pid = 0;
        int failed = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        rusage usage{};
        if (!failed) wait4(pid, &status, 0, &usage);
        clock_gettime(CLOCK_MONOTONIC, &end);
        std::filesystem::remove_all(dir);
        if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError(("the game did not run: " + binary).c_str());
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
        wall = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
        peak = double(usage.ru_maxrss) / 1024;
    }
    state.counters["wall_s"] = wall;
    state.counters["peak_MiB"] = peak;
}

void registerAll(const std::string& binary, const std::string& suffix) {
    for (const Case& c : kCases)
        bench::withMinMax(benchmark::RegisterBenchmark((std::string("BM_") + c.name + suffix).c_str(), BM_Process,
                                                       binary, c)
                              ->Iterations(1)
                              ->Repetitions(5)
                              ->UseManualTime())
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    const char* chosen = std::getenv("BEAKBALL_BENCH_BINARY");
    registerAll(chosen ? chosen : besideThisProgram("beakball"), "");
    if (const char* baseline = std::getenv("BEAKBALL_BENCH_BASELINE")) registerAll(baseline, "/baseline");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
