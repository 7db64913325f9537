#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop_runner.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/runtime/engine.h"

namespace bb {

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    WindowOptions options;
    std::vector<std::string> rest;
    std::string error;
    if (!parseWindowOptions(args, options, rest, error)) {
        std::fprintf(stderr, "beakball: %s\n", error.c_str());
        return 2;
    }
    for (const std::string& a : rest) {
        std::fprintf(stderr, "beakball: unknown option %s\n", a.c_str());
        return 2;
    }
    Engine engine;
    lookdev::registerScene(engine.scenes());
    if (options.scene.empty()) options.scene = lookdev::kSceneName;
    if (options.headless) return runHeadless(engine, options);
    return runWindowed(engine, options);
}

} // namespace bb
