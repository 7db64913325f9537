/*
 * Creates the objects that level construction works on and connects them. setUpLevelScene() first
 * fills the scene's LevelContext with the goal, legs, cones and portals, then adds Building,
 * PathBuilder and Tower, each on an object of its own. wireTemplates() looks up templates for the
 * first two, and wireTower() passes some of them on to the tower, so these steps depend on their
 * order. Seeding the generator comes last, so draws made after the call start from the level's
 * seed.
 */
#include "game/levels/level_scene.h"

#include <cstdint>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/levels/level_context.h"
#include "game/levels/building.h"
#include "game/levels/level_random.h"
#include "game/levels/path_builder.h"
#include "game/levels/template_manager.h"
#include "game/levels/tower.h"
#include "game/objects/confetti_cone.h"
#include "game/objects/exit_portal.h"
#include "game/objects/level_looks.h"
#include "game/objects/level_templates.h"
#include "game/records/game_data.h"
#include "game/rules/level_rules.h"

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
    // A missing block variant is left out, so `blocks` holds no null and the variants after it
    // move down one place.
    for (int i = 0; i < level_templates::kBlockVariants; ++i)
        if (const Template* t = lookUp(r, "block" + std::to_string(i))) b.blocks.push_back(t);
    b.levelCoinTemplates.clear();
    // Unlike the blocks, a missing coin stays in the list as null, so that index i still belongs
    // to "coin" + i.
    for (int i = 0; i < level_templates::kCoinTiers; ++i) b.levelCoinTemplates.push_back(lookUp(r, "coin" + std::to_string(i)));
    b.branch = {lookUp(r, "branch0"), lookUp(r, "branch1")};
    b.buildingMat = buildingMaterial();
    // Pairs the address of a template pointer with its resource name, so that one loop can fill
    // the slots of both components.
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
    // A failed lookup writes null into the slot, so code that uses one has to test it, as
    // PathBuilder::placePiece() does.
    for (const Field& f : fields) *f.slot = lookUp(r, f.name);
}

void wireTower(Tower& t, const Building& b, LevelContext& level) {
    // The entries passed by address let the tower see later changes to those level fields, and
    // they are valid only as long as the LevelContext exists.
    t.around = {&level.blocks,       &level.destructables, &level.chestCoins,    &level.theChest,
                &level.meadow,       &level.goalY,         &level.cohort,        &level.theBall,
                level.goal,          level.finishLine,     level.leg1,           level.leg2,
                level.confettiCone1, level.confettiCone2,  level.portal,         level.portalNew,
                level.decorLevelGap};
    // These assignments take what `b` holds at this moment, so wireTemplates() must have run
    // first; templates set on the building later would not reach the tower.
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

TemplateManager& addTemplateCache(Scene& scene) {
    return scene.createObject("TemplateManager").addComponent<TemplateManager>();
}

LevelScene setUpLevelScene(Scene& scene, const std::optional<std::string>& cohort, TemplateManager& templates) {
    LevelContext& level = LevelContext::of(scene);
    level.cohort = cohort;
    auto make = [&scene](const char* name) { return Ref<GameObject>(&scene.createObject(name)); };
    level.goal = make("goal");
    level.finishLine = make("finishLine");
    // The dress functions take the object itself, so each call has to follow the make() that fills
    // its Ref.
    dressFinishLine(*level.finishLine);
    level.leg1 = make("leg1");
    level.leg2 = make("leg2");
    level.confettiCone1 = make("confettiCone1");
    level.confettiCone2 = make("confettiCone2");
    level.portal = make("portal");
    level.portalNew = make("portalNew");
    dressExitPortal(*level.portal);
    dressExitPortal(*level.portalNew);
    dressConfettiCone(*level.confettiCone1, -18);
    dressConfettiCone(*level.confettiCone2, 18);
    auto& building = scene.createObject("Building").addComponent<Building>();
    // Must be set before wireTower(), which hands giftPlatform on to the tower.
    building.giftPlatform = make("giftPlatform");
    auto& pb = scene.createObject("PathBuilder").addComponent<PathBuilder>();
    wireTemplates(building, pb, scene.engine().resources());
    auto& tower = scene.createObject("Tower").addComponent<Tower>();
    wireTower(tower, building, level);
    // The product wraps like the 32-bit arithmetic it comes from, rather than overflowing.
    levelRandom().setSeed(levelSeed(GameData::data.level));
    // The result holds references, not copies, so it may be used only while these components
    // exist.
    return {level, building, pb, tower, templates};
}

LevelScene setUpLevelScene(Scene& scene, const std::optional<std::string>& cohort) {
    // Here the template cache is created before the other objects; the longer overload accepts one
    // that is already there.
    return setUpLevelScene(scene, cohort, addTemplateCache(scene));
}

} // namespace bb
