#pragma once
// The game as `beakball --headless --autoplay --level N` runs it, for benchmarks that time its
// frames and level changes: the app's own set-up, the bot at the pointer, the save in a folder
// of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/engine_setup.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "game/ball/play_session.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/scenes/game_scenes.h"
#include "game/services/quorbit.h"

namespace bench {

inline constexpr float kStep = 1.0f / 60;

inline std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("beakball-bench-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class GameRun {
public:
    /// Starts the game at `level` with the bot playing; `collect` makes every frame walk the
    /// scene into draw lists as a window does (counted, not drawn), else it runs as --headless.
    GameRun(int level, bool collect) {
        bb::setLogQuiet(true);
        bb::Quorbit::reset();
        bb::GameData::data = bb::GameData::fresh();
        options_.headless = true;
        options_.autoplay = true;
        options_.level = level;
        options_.dataDir = freshDataDir("run").string();
        bb::setupEngineServices(engine, options_);
        bb::setupGame(engine, options_);
        std::string error;
        session_.begin(engine, {.autoplay = true}, error);
        engine.addFrameStartHook([this] { session_.beforeFrame(); });
        engine.addFrameEndHook([this] { session_.afterFrame(); });
        if (collect) {
            renderer = std::make_shared<bb::NullRenderer>();
            engine.setService<bb::Renderer>(renderer);
            engine.setPresenter([this](bb::Scene& s) {
                renderer->beginFrame(engine.input().screen().width, engine.input().screen().height);
                renderer->renderScene(s);
                renderer->endFrame();
            });
        } else {
            bb::prepareHeadless(engine);
        }
        engine.scenes().loadSceneNow(bb::kLoaderScene);
    }
    ~GameRun() {
        engine.setPresenter(nullptr);
        std::filesystem::remove_all(options_.dataDir);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    /// Game seconds played and objects in the scene, as counters: a check that the level ran.
    void describe(benchmark::State& state) {
        state.counters["gameSeconds"] = engine.time().time;
        state.counters["objects"] = double(engine.scene().objectCount());
    }
    /// Writes `level` into the save, as finishing the level before it does.
    void saveLevel(int level) {
        bb::loadRecord(engine);
        bb::GameData::data.level = level;
        bb::saveRecord(engine);
    }

    bb::Engine engine;
    std::shared_ptr<bb::NullRenderer> renderer; ///< only when collecting

private:
    bb::Options options_;
    bb::PlaySession session_;
};

/// Min and max beside Google Benchmark's mean, median and spread of the repetitions.
inline benchmark::internal::Benchmark* withMinMax(benchmark::internal::Benchmark* b) {
    return b
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

} // namespace bench
