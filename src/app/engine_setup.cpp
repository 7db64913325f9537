#include "app/engine_setup.h"

#include <memory>

#include "engine/app/app_info.h"
#include "engine/app/app_settings.h"
#include "engine/haptics/haptics.h"
#include "engine/random/random.h"
#include "engine/runtime/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/dev_gui.h"

namespace bb {

void setupEngineServices(Engine& engine, const Options& options) {
    auto& app = engine.setService(std::make_shared<AppInfo>("beakball"));
    if (!options.dataDir.empty()) app.setDataDirOverride(options.dataDir);
    if (!options.lang.empty()) app.setLanguageOverride(options.lang);
    app.setDevelopmentBuild(options.dev);
    app.createDataDir();
    engine.setService(std::make_shared<AppSettings>()).setQualityLevel(options.quality);
    engine.setService(std::make_shared<KeyValueStore>(app.dataDir() / "prefs.kv"));
    engine.setService(std::make_shared<Random>());
    engine.setService<Haptics>(std::make_shared<NullHaptics>());
    engine.setService(std::make_shared<DevGui>());
}

} // namespace bb
