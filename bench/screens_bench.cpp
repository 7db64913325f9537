// What the screens of a gameplay scene cost per frame: the UI draw list of the HUD during
// play, and of the failed screen at its busiest (banner, sparkles and the dimmed HUD).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/app/app_info.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_system.h"
#include "game/ball/ball_stage.h"
#include "game/records/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/services/quorbit.h"

using namespace bb;

namespace {

// Measures how long the UI takes to produce its draw list for a gameplay scene, during play and
// after a failed run. A fixture starts the real "main" scene on a temporary data folder and runs a
// few frames; the timed loop then repeats only the UI's late update, so the game stands still
// meanwhile. The fixture resets global game state, so only one should exist at a time.
struct GameplayScene {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "beakball-screens-bench";
    Engine engine;
    GameplayScene() {
        std::filesystem::create_directories(dir);
        Quorbit::reset();
        GameData::data = GameData::fresh();
        GameData::data.level = 1;
        auto app = std::make_shared<AppInfo>("beakball");
        app->setDataDirOverride(dir);
        engine.setService(app);
        auto prefs = std::make_shared<KeyValueStore>(dir / "prefs.kv");
        // Stored before the scene loads, so code that reads it at start-up finds it.
        prefs->setInt("tutorialState", 4);
        engine.setService(prefs);
        registerGameResources(engine);
        registerGameScenes(engine);
        engine.scenes().loadSceneNow("main");
        // The level is built on the first frame, so some frames must pass before there is play to
        // show.
        for (int i = 0; i < 10; ++i)
            engine.frame(1.0f / 60);
    }
    ~GameplayScene() {
        Quorbit::reset();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    UiSystem& ui() { return *engine.scene().findSystem<UiSystem>(); }
};

void drawListOf(benchmark::State& state, GameplayScene& g) {
    UiSystem& ui = g.ui();
    for (auto _ : state) {
        ui.lateUpdate();
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
    state.counters["vertices"] = double(ui.drawList().vertices.size());
}

} // namespace

static void BM_HudDuringPlay(benchmark::State& state) {
    GameplayScene g;
    drawListOf(state, g);
}
BENCHMARK(BM_HudDuringPlay);

static void BM_FailedScreenWithNewBest(benchmark::State& state) {
    GameplayScene g;
    // The score has to be in place before fail() is called on the fresh record.
    GameData::data.score = 500;
    g.engine.scene().findSystem<BallStage>()->fail();
    // 120 frames make two seconds of game time.
    for (int i = 0; i < 120; ++i)
        g.engine.frame(1.0f / 60); // into the banner
    drawListOf(state, g);
}
BENCHMARK(BM_FailedScreenWithNewBest);

BENCHMARK_MAIN();
