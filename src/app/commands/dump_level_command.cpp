#include "app/commands/dump_level_command.h"

#include <charconv>
#include <memory>
#include <iostream>
#include <optional>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/levels/level_description.h"
#include "game/levels/level_packs.h"
#include "game/levels/level_scene.h"
#include "game/levels/template_manager.h"
#include "game/objects/level_templates.h"
#include "game/objects/part_templates.h"
#include "game/records/game_data.h"
#include "game/rules/custom_cohort.h"

namespace bb {

namespace {

constexpr const char* kUsage = "usage: beakball tool dump-level N [--cohort NAME]";

std::optional<int> parseLevel(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

} // namespace

int runDumpLevelCommand(const std::vector<std::string>& args) { return runDumpLevelCommand(args, std::cout, std::cerr); }

int runDumpLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<int> level;
    std::optional<std::string> cohort;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--cohort" && i + 1 < args.size()) {
            cohort = args[++i];
        } else if (!level && (level = parseLevel(args[i]))) {
        } else {
            err << "beakball: dump-level: unexpected \"" << args[i] << "\"\n" << kUsage << "\n";
            return 2;
        }
    }
    if (!level) {
        err << "beakball: dump-level: no level number\n" << kUsage << "\n";
        return 2;
    }
    setLogQuiet(true);
    Engine engine;
    registerLevelTemplates(engine.resources());
    registerPartTemplates(engine.resources());
    engine.setService(std::make_shared<LevelPacks>(LevelPacks::shippedFolder()));
    engine.scenes().registerScene("main", [](Scene&) {});
    if (!engine.scenes().loadSceneNow("main")) return 1;
    GameData::data = GameData::fresh();
    GameData::data.level = *level;
    // The controller comes between the template cache and the level's objects, as in the game.
    TemplateManager& templates = addTemplateCache(engine.scene());
    auto& controller = engine.scene().createObject("GameBehaviour").addComponent<GameBehaviour>();
    LevelScene built = setUpLevelScene(engine.scene(), cohort, templates);
    built.templates.blocksFolder = TemplateManager::folderFor(cohort);
    if (isLevelGCohort(cohort)) controller.LoadLevelPack();
    if (controller.levelPack) controller.buildTower();
    else built.building.SetupLevel();
    writeLevelDump(out, engine.scene(), built);
    return 0;
}

} // namespace bb
