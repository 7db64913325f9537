// The whole game process, started from nothing: how long a cold start takes to the first
// gameplay frame, headless and in a window, and the most memory a run holds at once. Each
// repetition starts `beakball` (the one built beside this program, or BEAKBALL_BENCH_BINARY)
// afresh with an empty data folder. Set BEAKBALL_BENCH_BASELINE to another build of the game to
// measure it in the same run, interleaved with --benchmark_enable_random_interleaving=true.
//
// The time is the process's CPU time (user + system, as the kernel accounts the finished child),
// so a loaded machine moves it little; the counters give the wall seconds and the peak resident
// memory in MiB. The window cases need a display (DISPLAY, e.g. Xvfb) and are skipped without.
//
// PeakWindow/bare is the yardstick for the window's memory: this program started again as a bare
// window (`process_bench --bare-window`), the game's own window and GL context with one trivial
// shader, drawing and showing 120 frames. What it holds (the driver, on a software renderer its
// compiler and threads) no game can hold less of.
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

#include "engine/backend/platform.h"
#include "engine/input/input.h"
#include "engine/render/gl_program.h"
#include "game_run.h"

extern char** environ;

namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    bool window;
};

const char* const kBareWindowFlag = "--bare-window";
const Case kBareWindow{"PeakWindow/bare/540x960", {kBareWindowFlag}, true};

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

// The window the game opens, one trivial shader, 120 frames cleared, drawn and shown.
int runBareWindow() {
    if (!bb::platform::openWindow({})) return 1;
    bb::GlProgram program;
    bool ok = program.build("bare", R"(#version 300 es
void main() { gl_Position = vec4(vec2(gl_VertexID == 1, gl_VertexID == 2) * 4.0 - 1.0, 0.5, 1.0); }
)",
                            R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.9, 0.5, 0.2, 1.0); }
)");
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glEnable(GL_DEPTH_TEST);
    bb::Input input;
    for (int frame = 0; ok && frame < 120 && bb::platform::pollEvents(input); ++frame) {
        glClearColor(0.2f, 0.4f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program.id());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        bb::platform::swapBuffers();
    }
    glDeleteVertexArrays(1, &vao);
    bb::platform::closeWindow();
    return ok ? 0 : 1;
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

void registerCase(const std::string& binary, const Case& c, const std::string& suffix) {
    bench::withMinMax(
        benchmark::RegisterBenchmark((std::string("BM_") + c.name + suffix).c_str(), BM_Process, binary, c)
            ->Iterations(1)
            ->Repetitions(5)
            ->UseManualTime())
        ->Unit(benchmark::kMillisecond);
}

void registerAll(const std::string& binary, const std::string& suffix) {
    for (const Case& c : kCases) registerCase(binary, c, suffix);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == kBareWindowFlag) return runBareWindow();
    registerCase(std::filesystem::read_symlink("/proc/self/exe").string(), kBareWindow, "");
    const char* chosen = std::getenv("BEAKBALL_BENCH_BINARY");
    registerAll(chosen ? chosen : besideThisProgram("beakball"), "");
    if (const char* baseline = std::getenv("BEAKBALL_BENCH_BASELINE")) registerAll(baseline, "/baseline");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
