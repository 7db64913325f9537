#include "app/app.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/save_command.h"
#include "app/commands/tool_command.h"
#include "app/engine_setup.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/lookdev_ui.h"
#include "app/options.h"
#include "app/windowed_runner.h"
#include "engine/backend/platform.h"
#include "engine/log/log.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/runtime/engine.h"
#include "game/ball/play_session.h"
#include "game/scenes/ball_icon.h"
#include "game/scenes/ball_playground.h"
#include "game/scenes/game_scenes.h"

namespace bb {

namespace {

// Scenes for judging the look and the controls, and for drawing the icon, beside the game's own.
void registerToolScenes(Engine& engine) {
    lookdev::setUiHook(addLookdevUi);
    lookdev::registerScene(engine.scenes());
    registerBallPlayground(engine.scenes());
    registerBallIcon(engine.scenes());
}

// One run of the game: the engine with the game on it, and the session that plays, records or
// reports. A windowed run is a frame loop, so the browser can drive it one frame at a time.
class GameRun final : public platform::FrameLoop {
public:
    explicit GameRun(Options options) : options_(std::move(options)) {
        setupEngineServices(engine_, options_);
        setupGame(engine_, options_);
        registerToolScenes(engine_);
        if (options_.scene.empty()) options_.scene = kLoaderScene;
    }

    /// Starts the session; false (with a message) when its files cannot be used.
    bool begin() {
        std::string error;
        if (!session_.begin(engine_, {options_.autoplay, options_.report, options_.record, options_.replay}, error)) {
            std::fprintf(stderr, "beakball: %s\n", error.c_str());
            return false;
        }
        engine_.addFrameStartHook([this] { session_.beforeFrame(); });
        engine_.addFrameEndHook([this] { session_.afterFrame(); });
        return true;
    }

    /// Runs the whole game at once without a window; returns the exit status.
    int runWithoutWindow() {
        status_ = options_.headless ? runHeadless(engine_, options_) : runOffscreenShot(engine_, options_);
        return finish();
    }

    /// Opens the window; false (status 1) when it does not open.
    bool openWindow() {
        window_ = openWindowed(engine_, options_);
        status_ = window_ ? 0 : 1;
        return window_ != nullptr;
    }

    int framesPerSecond() { return targetFrameRate(engine_); }

    bool frame() override { return window_->frame(); }

    int finish() override {
        if (window_) window_->finish();
        std::string error;
        if (!session_.finish(error)) {
            std::fprintf(stderr, "beakball: %s\n", error.c_str());
            return status_ == 0 ? 1 : status_;
        }
        return status_;
    }

private:
    Options options_;
    Engine engine_;
    PlaySession session_;
    std::unique_ptr<platform::FrameLoop> window_;
    int status_ = 0;
};

int runGame(Options options) {
    const bool windowless = options.headless || !options.screenshot.empty();
    auto run = std::make_unique<GameRun>(std::move(options));
    if (!run->begin()) return 2;
    if (windowless) return run->runWithoutWindow();
    if (!run->openWindow()) return run->finish();
    int fps = run->framesPerSecond();
    return platform::runMainLoop(std::move(run), fps);
}

} // namespace

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "save") return runSaveCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "tool") return runToolCommand({args.begin() + 1, args.end()});
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "beakball: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    setLogQuiet(parsed.options.headless);
    return runGame(parsed.options);
}

} // namespace bb
