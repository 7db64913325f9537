/*
 * Turns the command line into the services the engine holds for the run. The order matters:
 * AppInfo is installed, and its data directory settled and created, before the key-value store is
 * given a path inside it. Developer windows join last, in builds that include them.
 */
#include "app/engine_setup.h"

#include <filesystem>
#include <memory>

#include "app/heap_warmup.h"
#include "engine/app/app_info.h"
#include "engine/app/app_settings.h"
#include "engine/backend/platform.h"
#include "engine/haptics/haptics.h"
#include "engine/random/random.h"
#include "engine/runtime/engine.h"
#include "engine/storage/key_value_store.h"
#ifdef BEAKBALL_DEV_TOOLS
#include "app/creatives_manager_window.h"
#include "engine/devgui/dev_gui.h"
#endif

namespace bb {

void setupEngineServices(Engine& engine, const Options& options) {
    warmHeap();
    auto& app = engine.setService(std::make_shared<AppInfo>("beakball"));
    // The browser keeps saves in a folder of its own; a folder given on the command line wins.
    std::filesystem::path lasting = platform::openStorage();
    // With neither folder given, no override is set and AppInfo's own choice of directory stands.
    if (!options.dataDir.empty()) app.setDataDirOverride(options.dataDir);
    else if (!lasting.empty()) app.setDataDirOverride(lasting);
    if (!options.lang.empty()) app.setLanguageOverride(options.lang);
    app.setDevelopmentBuild(options.dev);
    app.createDataDir();
    engine.setService(std::make_shared<AppSettings>()).setQualityLevel(options.quality);
    engine.setService(std::make_shared<KeyValueStore>(app.dataDir() / "prefs.kv"));
    engine.setService(std::make_shared<Random>());
    // Registered under the Haptics interface, so callers find it by that type.
    engine.setService<Haptics>(std::make_shared<NullHaptics>());
#ifdef BEAKBALL_DEV_TOOLS
    addCreativesManagerWindow(engine, installDevGui(engine));
#endif
}

} // namespace bb
