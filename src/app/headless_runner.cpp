#include "app/headless_runner.h"

#include <cstdio>

#include "engine/runtime/engine.h"
#include "game/records/game_data.h"

namespace bb {

// Nothing is shown, so nothing is collected or painted for drawing either: particles and trails
// still step in the render system's lateUpdate, which is all the game's state depends on.
void prepareHeadless(Engine& engine) {
    engine.setPresenter(nullptr);
    engine.setHeadless(true);
}

int runHeadless(Engine& engine, const Options& options) {
    constexpr float kStep = 1.0f / 60.0f;
    prepareHeadless(engine);
    engine.runClockAhead(options.clockFrames, kStep);
    if (!engine.scenes().loadSceneNow(options.scene)) return 2;
    // Without a frame limit a headless run would never end; a minute of game time is plenty.
    int frames = options.frames >= 0 ? options.frames : 3600;
    int startLevel = 0;
    for (int i = 0; i < frames; ++i) {
        engine.frame(kStep);
        // The level counter moves on when a level is finished (the first frame reads the save).
        if (i == 0) startLevel = GameData::data.level;
        else if (options.untilNextLevel && GameData::data.level != startLevel) break;
    }
    engine.setPresenter(nullptr);
    std::printf("headless: %d frames, %.2f s of game time, scene \"%s\", %zu objects\n", engine.time().frameCount,
                engine.time().time, engine.scenes().activeName().c_str(),
                engine.scenes().active() ? engine.scenes().active()->objectCount() : size_t(0));
    return 0;
}

} // namespace bb
