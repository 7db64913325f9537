// Cost of sampling Bézier paths into vertex paths (done while a level is built) and of the
// distance queries made every frame while something follows a path.
#include <benchmark/benchmark.h>

#include "engine/path/vertex_path.h"
#include "engine/random/random.h"

using namespace bb;

namespace {

BezierPath climbingPath(int anchors) {
    Random random(1);
    std::vector<Vec3> points;
    for (int n = 0; n < anchors; ++n) points.push_back({random.range(-2.0f, 2.0f), 5.0f * n, 6});
    return BezierPath(points);
}

void BM_SampleByAngle(benchmark::State& state) {
    BezierPath path = climbingPath(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(VertexPath(path, {0.3f, 0, 10}).vertexCount());
}
BENCHMARK(BM_SampleByAngle)->Arg(6)->Arg(32);

void BM_SampleBySpacing(benchmark::State& state) {
    BezierPath path = climbingPath(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(VertexPath(path, {0, 0.5f, 10}).vertexCount());
}
BENCHMARK(BM_SampleBySpacing)->Arg(6)->Arg(32);

void BM_PointAtDistance(benchmark::State& state) {
    VertexPath path(climbingPath(32), {0.3f, 0, 10});
    float d = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.pointAtDistance(d));
        d = d > path.length() ? 0 : d + 0.37f;
    }
}
BENCHMARK(BM_PointAtDistance);

} // namespace

BENCHMARK_MAIN();
