// One frame of play in the real "main" scene, with every placed object running: levels rich in
// rings (25), movers (39), crates (28) and coins (3), the bot climbing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "game/ball/autoplay.h"
#include "game/records/game_data.h"
#include "game/scenes/game_scenes.h"

namespace {

using namespace bb;

void BM_PlayedFrame(benchmark::State& state) {
    setLogSink([](LogLevel, std::string_view) {}); // the worlds are not all there
    GameData::data = GameData::fresh();
    GameData::data.level = int(state.range(0));
    Engine engine;
    registerGameResources(engine);
    registerGameScenes(engine);
    engine.scenes().loadSceneNow("main");
    AutoplayBot bot(engine);
    for (int i = 0; i < 2; ++i) engine.frame(1.0f / 60); // the level is built on the first frame
    for (auto _ : state) {
        bot.beforeFrame();
        engine.frame(1.0f / 60);
    }
}

BENCHMARK(BM_PlayedFrame)->Arg(3)->Arg(25)->Arg(28)->Arg(39)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
