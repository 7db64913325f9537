// Building the ten largest designed layouts, each into a fresh headless scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/levels/building.h"
#include "game/levels/level_scene.h"
#include "game/levels/placed_by.h"
#include "game/objects/level_templates.h"
#include "game/records/game_data.h"

namespace {

using namespace bb;

// Times the building of single designed layouts, one benchmark per layout. Before any timing, the
// program builds each catalogued layout once, counts the objects placed and registers the ten with
// the highest counts. Each build, counted or timed, gets its own engine with an empty "main"
// scene, so no scene objects carry over. The player level travels through the global GameData,
// which is set before the level scene is set up.
struct World {
    Engine engine;
    World() {
        registerLevelTemplates(engine.resources());
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
    }
};

// Player level that gets `layout` built by generateLevel without being a bonus level.
int levelFor(int layout) { return layout % 10 == 4 ? layout + 1 : layout; }

size_t placedBy(int layout) {
    World w;
    GameData::data.level = levelFor(layout);
    LevelScene s = setUpLevelScene(w.engine.scene(), std::nullopt);
    s.building.generateLevel(layout);
    return w.engine.scene().findObjectsOfType<PlacedBy>(true).size();
}

std::vector<int> largestLayouts(size_t count) {
    std::vector<std::pair<size_t, int>> sizes;
    for (int layout = 0; layout <= 199; ++layout)
        if (Building::hasCatalogueEntry(layout)) sizes.emplace_back(placedBy(layout), layout);
    // Reverse iterators give descending order, by object count and then by layout number: (120, 9)
    // comes before (120, 7).
    std::sort(sizes.rbegin(), sizes.rend());
    std::vector<int> out;
    for (size_t i = 0; i < count && i < sizes.size(); ++i) out.push_back(sizes[i].second);
    return out;
}

void BM_BuildLayout(benchmark::State& state) {
    int layout = int(state.range(0));
    size_t objects = 0;
    for (auto _ : state) {
        // Engine and scene set-up, and later the count and teardown, stay off the clock, leaving
        // only generateLevel timed.
        state.PauseTiming();
        auto w = std::make_unique<World>();
        GameData::data.level = levelFor(layout);
        LevelScene s = setUpLevelScene(w->engine.scene(), std::nullopt);
        state.ResumeTiming();
        s.building.generateLevel(layout);
        state.PauseTiming();
        objects = w->engine.scene().findObjectsOfType<PlacedBy>(true).size();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}

} // namespace

int main(int argc, char** argv) {
    bb::setLogQuiet(true);
    // The sizing pass runs at every start, whatever benchmark filter is given, because
    // registration must come before the run.
    for (int layout : largestLayouts(10))
        benchmark::RegisterBenchmark("BuildLayout", BM_BuildLayout)
            ->Arg(layout)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
