#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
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
#include "engine/app/app_info.h"
#include "engine/backend/platform.h"
#include "engine/log/log.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/runtime/engine.h"
#include "engine/storage/folder_lock.h"
#include "game/ball/play_session.h"
#include "game/scenes/ball_icon.h"
#include "game/scenes/ball_playground.h"
#include "game/scenes/game_scenes.h"
#include "game/shop/shop_bot.h"
#include "game/shop/shop_tutorial_view.h"
#include "game/shop/showroom.h"
#include "game/shop/skin_sheet.h"

namespace bb {

namespace {

// Scenes for judging the look and the controls, and for drawing the icon, beside the game's own.
void registerToolScenes(Engine& engine) {
    lookdev::setUiHook(addLookdevUi);
    lookdev::registerScene(engine.scenes());
    registerBallPlayground(engine.scenes());
    registerSkinSheet(engine.scenes());
    registerShowroom(engine.scenes());
    registerBallIcon(engine.scenes());
}

// Two instances on one data folder would overwrite each other's saves, so a second one stops
// (false). A folder that cannot hold a lock file cannot hold a save either: the game then plays
// on from memory and says so (record_keeper.h), so that case is only logged.
bool lockDataFolder(Engine& engine, std::optional<FolderLock>& hold) {
    const std::filesystem::path folder = engine.service<AppInfo>()->dataDir();
    FolderLock::Taken taken = FolderLock::take(folder);
    if (taken.lock) {
        hold.emplace(std::move(*taken.lock));
        return true;
    }
    if (!taken.heldElsewhere) {
        logWarning(taken.error);
        return true;
    }
    std::fprintf(stderr,
                 "beakball: another Beakball is already running on the data folder %s; close it first, or "
                 "start this one with its own --data-dir\n",
                 printableText(folder.string()).c_str());
    return false;
}

// One run of the game: the engine with the game on it, and the session that plays, records or
// reports. A windowed run is a frame loop, so the browser can drive it one frame at a time.
class GameRun final : public platform::FrameLoop {
public:
    explicit GameRun(Options options) : options_(std::move(options)) { setupEngineServices(engine_, options_); }

    /// Readies the game and starts the session; the exit status when that fails (1: the data
    /// folder is taken, 2: the session's files cannot be used).
    std::optional<int> begin() {
        if (!lockDataFolder(engine_, dataLock_)) return 1;
        setupGame(engine_, options_);
        registerToolScenes(engine_);
        if (options_.scene.empty()) options_.scene = kLoaderScene;
        std::string error;
        if (!session_.begin(engine_, {options_.autoplay, options_.report, options_.record, options_.replay}, error)) {
            std::fprintf(stderr, "beakball: %s\n", printableText(error).c_str());
            return 2;
        }
        // A replay is played on the screen it was recorded on, unless a window size was asked for.
        if (engine_.input().dpiPinned() && !options_.windowGiven) {
            options_.windowWidth = engine_.input().screen().width;
            options_.windowHeight = engine_.input().screen().height;
        }
        if (options_.autoplayShop) shopBot_.emplace(engine_);
        // The shop bot goes first: the level's bot would launch the ball and take the menu away.
        // The shop tutorial holds the stick until it ends; the level's bot follows it by shopping.
        engine_.addFrameStartHook([this] {
            if (options_.autoplay && ShopTutorialView::isRunning() && (!shopBot_ || shopBot_->done())) shopBot_.emplace(engine_);
            if (shopBot_ && !shopBot_->done()) shopBot_->beforeFrame();
            else session_.beforeFrame();
        });
        engine_.addFrameEndHook([this] { session_.afterFrame(); });
        return std::nullopt;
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
            std::fprintf(stderr, "beakball: %s\n", printableText(error).c_str());
            return status_ == 0 ? 1 : status_;
        }
        return status_;
    }

private:
    Options options_;
    std::optional<ShopBot> shopBot_;
    Engine engine_;
    std::optional<FolderLock> dataLock_;
    PlaySession session_;
    std::unique_ptr<platform::FrameLoop> window_;
    int status_ = 0;
};

int runGame(Options options) {
    const bool windowless = options.headless || !options.screenshot.empty();
    auto run = std::make_unique<GameRun>(std::move(options));
    if (std::optional<int> failed = run->begin()) return *failed;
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
