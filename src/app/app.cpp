#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/save_command.h"
#include "app/commands/tool_command.h"
#include "app/desktop_runner.h"
#include "app/engine_setup.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/lookdev_ui.h"
#include "app/options.h"
#include "engine/app/app_info.h"
#include "engine/log/log.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/runtime/engine.h"
#include "engine/storage/folder_lock.h"
#include "game/ball/play_session.h"
#include "game/scenes/ball_playground.h"
#include "game/scenes/game_scenes.h"

namespace bb {

namespace {

// Scenes for judging the look and the controls, beside the game's own.
void registerToolScenes(Engine& engine) {
    lookdev::setUiHook(addLookdevUi);
    lookdev::registerScene(engine.scenes());
    registerBallPlayground(engine.scenes());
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

int runGame(Options options) {
    Engine engine;
    setupEngineServices(engine, options);
    std::optional<FolderLock> dataLock;
    if (!lockDataFolder(engine, dataLock)) return 1;
    setupGame(engine, options);
    registerToolScenes(engine);
    if (options.scene.empty()) options.scene = kLoaderScene;
    PlaySession session;
    std::string error;
    if (!session.begin(engine, {options.autoplay, options.report, options.record, options.replay}, error)) {
        std::fprintf(stderr, "beakball: %s\n", printableText(error).c_str());
        return 2;
    }
    engine.addFrameStartHook([&session] { session.beforeFrame(); });
    engine.addFrameEndHook([&session] { session.afterFrame(); });
    int status = options.headless ? runHeadless(engine, options) : runWindowed(engine, options);
    if (!session.finish(error)) {
        std::fprintf(stderr, "beakball: %s\n", printableText(error).c_str());
        return status == 0 ? 1 : status;
    }
    return status;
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
