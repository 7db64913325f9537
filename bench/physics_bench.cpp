// 100 raycasts against a level-sized field of 2,000 box colliders.
#include <benchmark/benchmark.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

using namespace bb;

namespace {

// Measures raycasts against a fixed grid of 20 by 100 box colliders, and the cost of syncing that
// grid when nothing has moved. Both benchmarks load the same field and sync it once before timing,
// so the first sync is not counted. After that no block moves.
constexpr int kColumns = 20;
constexpr int kRows = 100;
constexpr int kRays = 100;

void buildField(Scene& s) {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            GameObject& go = s.createObject("block");
            go.transform().setPosition({float(col) * 6.0f, float(row) * 1.5f, 6.0f});
            // Every tenth row goes on layer 8, which puts 200 of the 2,000 blocks there.
            go.setLayer(row % 10 == 0 ? 8 : 0);
            go.setTag("good");
            go.addComponent<BoxCollider>(Vec3{5, 1, 5});
        }
}

PhysicsWorld& loadField(Engine& engine) {
    engine.scenes().registerScene("field", buildField);
    engine.scenes().loadSceneNow("field");
    // The world belongs to the engine's scene, so the caller must keep the engine alive while
    // using the returned reference.
    PhysicsWorld& physics = engine.scene().system<PhysicsWorld>();
    physics.syncTransforms();
    return physics;
}

void Raycasts100Against2000Colliders(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& physics = loadField(engine);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            // Forward rays like the stick's, spread over the field's height and width.
            Vec3 origin{float(i % kColumns) * 6.0f, float(i) * 1.49f, 1.0f};
            // As a layer mask, -257 has every bit set except bit 8 (value 256), so it leaves out
            // the layer 8 rows. Ray 99 starts at x 114, y 147.51.
            hits += physics.raycast(origin, Vec3::forward(), 4.0f, -257).has_value();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}

// What every query pays first: checking 2,000 colliders for moves, none of which moved.
void SyncUnchanged2000Colliders(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& physics = loadField(engine);
    for (auto _ : state) physics.syncTransforms();
}

} // namespace

BENCHMARK(Raycasts100Against2000Colliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(SyncUnchanged2000Colliders)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
