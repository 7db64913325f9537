/*
 * Prepares the game side of a run from the options: publisher settings first, then an optional
 * edit of the save, then resources and scenes. The publisher's file paths come from the AppInfo
 * service, so that must be installed beforehand for them to be filled in.
 */
#include "app/game_setup.h"

#include <cstdlib>

#include "engine/app/app_info.h"
#include "engine/runtime/engine.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/scenes/game_scenes.h"
#include "game/services/quorbit.h"
#include "game/shop/skin_prize.h"

namespace bb {

namespace {

VideoMode videoMode(const std::string& flag) {
    if (flag == "fail") return VideoMode::Fail;
    if (flag == "none") return VideoMode::Unavailable;
    return VideoMode::Complete;
}

void configurePublisher(Engine& engine, const Options& options) {
    const AppInfo* app = engine.service<AppInfo>();
    std::string dataDir = app ? app->dataDir().string() : "";
    QuorbitConfig config;
    config.cohort = resolveCohort(options.cohort, std::getenv("BEAKBALL_COHORT"),
                                  dataDir.empty() ? "" : dataDir + "/settings.txt");
    config.videos = videoMode(options.videos);
    // Without a data directory there is no settings file to ask, so the consent rules stay off.
    config.consentRulesApply = !dataDir.empty() && resolveConsentRules(dataDir + "/settings.txt");
    config.analyticsPath = dataDir.empty() ? "" : dataDir + "/analytics.log";
    Quorbit::configure(std::move(config));
    engine.addFrameStartHook(Quorbit::deliverPending);
}

// The level is written into the save before the loader runs, as if the player had reached it.
void writeStartLevel(Engine& engine, int level) {
    // Loads first, so that saving changes the level and keeps the rest of the record.
    loadRecord(engine);
    GameData::data.level = level;
    saveRecord(engine);
}

} // namespace

void setupGame(Engine& engine, const Options& options) {
    configurePublisher(engine, options);
    // Tests whether a level was given, not its value, so --level 0 counts too.
    if (options.level) writeStartLevel(engine, *options.level);
    if (options.bonusSkin) engine.setService(std::make_shared<SkinPrizeSwitch>(SkinPrizeSwitch{true}));
    registerGameResources(engine);
    registerGameScenes(engine);
}

} // namespace bb
