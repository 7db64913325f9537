#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/commands/save_command.h"
#include "app/commands/tool_command.h"
#include "app/desktop_runner.h"
#include "app/engine_setup.h"
#include "app/headless_runner.h"
#include "app/lookdev_ui.h"
#include "app/options.h"
#include "engine/log/log.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/runtime/engine.h"

namespace bb {

namespace {

void registerScenes(Engine& engine) {
    lookdev::setUiHook(addLookdevUi);
    lookdev::registerScene(engine.scenes());
}

int runGame(Options options) {
    Engine engine;
    setupEngineServices(engine, options);
    registerScenes(engine);
    if (options.scene.empty()) options.scene = lookdev::kSceneName;
    if (options.headless) return runHeadless(engine, options);
    return runWindowed(engine, options);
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
