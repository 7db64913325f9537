#include "game/levels/level_scene.h"

#include <cstdint>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/levels/level_random.h"
#include "game/levels/path_builder.h"
#include "game/levels/template_manager.h"
#include "game/levels/tower.h"
#include "game/objects/level_looks.h"
#include "game/objects/level_templates.h"
#include "game/records/game_data.h"

namespace bb {

namespace {

const Template* lookUp(const Resources& r, const std::string& field) {
    std::string p = level_templates::path(field);
    const Template* t = r.findTemplate(p);
    if (!t) logError("could not load from resources: " + p);
    return t;
}

void wireTemplates(Building& b, PathBuilder& pb, const Resources& r) {
    b.blocks.clear();
    for (int i = 0; i < level_templates::kBlockVariants; ++i)
        if (const Template* t = lookUp(r, "block" + std::to_string(i))) b.blocks.push_back(t);
    b.levelCoinTemplates.clear();
    for (int i = 0; i < level_templates::kCoinTiers; ++i) b.levelCoinTemplates.push_back(lookUp(r, "coin" + std::to_string(i)));
    b.branch = {lookUp(r, "branch0"), lookUp(r, "branch1")};
    b.buildingMat = buildingMaterial();
    struct Field {
        const Template** slot;
        const char* name;
    };
    const Field fields[] = {
        {&b.checkpoint, "checkpoint"}, {&b.destructable, "destructable"}, {&b.metal, "metal"},
        {&b.deathMetal, "deathMetal"}, {&b.target, "target"}, {&b.movingBlock, "movingBlock"},
        {&b.wallTemplate, "wallTemplate"}, {&b.bonusBlockTemplate, "bonusBlockTemplate"},
        {&b.chestTemplate, "chestTemplate"}, {&b.checkpointTorusTemplate, "checkpointTorusTemplate"},
        {&b.homeTowerTemplate, "homeTowerTemplate"}, {&b.homeTowerTemplateShorter, "homeTowerTemplateShorter"},
        {&b.crateTemplate, "crateTemplate"}, {&b.dropTowerTemplate, "dropTowerTemplate"},
        {&b.wheelTemplate, "wheelTemplate"}, {&b.ovalWheelTemplate, "ovalWheelTemplate"},
        {&b.trickyWheelTemplate, "trickyWheelTemplate"}, {&b.ringTemplate, "ringTemplate"},
        {&b.ringRotateTemplate, "ringRotateTemplate"}, {&b.keyTemplate, "keyTemplate"},
        {&b.gateTemplate, "gateTemplate"}, {&b.lockTemplate, "lockTemplate"}, {&b.goalCube, "goalCube"},
        {&b.rotTreeTrapTemplate, "rotTreeTrapTemplate"}, {&b.chestCoinTemplate, "chestCoinTemplate"},
        {&pb.roadSegment, "roadSegment"}, {&pb.towerSegment, "towerSegment"},
    };
    for (const Field& f : fields) *f.slot = lookUp(r, f.name);
}

void wireTower(Tower& t, const Building& b, GameBehaviour& gb) {
    t.around = {&gb.blocks,       &gb.destructables, &gb.chestCoins,    &gb.theChest,      &gb.meadow,
                &gb.goalY,        &gb.cohort,        &gb.theBall,       gb.goal,           gb.finishLine,
                gb.leg1,          gb.leg2,           gb.confettiCone1,  gb.confettiCone2,  gb.portal,
                gb.portalNew,     gb.decorLevelGap};
    t.branch = b.branch;
    t.movingBlock = b.movingBlock;
    t.dropTowerTemplate = b.dropTowerTemplate;
    t.goalCube = b.goalCube;
    t.chestTemplate = b.chestTemplate;
    t.chestCoinTemplate = b.chestCoinTemplate;
    t.giftPlatform = b.giftPlatform;
    t.buildingMat = b.buildingMat;
}

} // namespace

LevelScene setUpLevelScene(Scene& scene, const std::optional<std::string>& cohort) {
    // Made first, so its first frame (which picks the template folder) comes before the
    // controller's, which builds the level.
    auto& templates = scene.createObject("TemplateManager").addComponent<TemplateManager>();
    auto& gb = scene.createObject("GameBehaviour").addComponent<GameBehaviour>();
    gb.cohort = cohort;
    auto make = [&scene](const char* name) { return Ref<GameObject>(&scene.createObject(name)); };
    gb.goal = make("goal");
    gb.finishLine = make("finishLine");
    dressFinishLine(*gb.finishLine);
    gb.leg1 = make("leg1");
    gb.leg2 = make("leg2");
    gb.confettiCone1 = make("confettiCone1");
    gb.confettiCone2 = make("confettiCone2");
    gb.portal = make("portal");
    gb.portalNew = make("portalNew");
    auto& building = scene.createObject("Building").addComponent<Building>();
    building.giftPlatform = make("giftPlatform");
    auto& pb = scene.createObject("PathBuilder").addComponent<PathBuilder>();
    wireTemplates(building, pb, scene.engine().resources());
    auto& tower = scene.createObject("Tower").addComponent<Tower>();
    wireTower(tower, building, gb);
    // The product wraps like the 32-bit arithmetic it comes from, rather than overflowing.
    levelRandom().setSeed(int(uint32_t(GameData::data.level) * 1234u));
    return {gb, building, pb, tower, templates};
}

} // namespace bb
