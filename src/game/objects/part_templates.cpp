#include "game/objects/part_templates.h"

#include <functional>
#include <string>

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/records/game_data.h"
#include "game/rules/level_reward.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/level_looks.h"
#include "game/objects/level_templates.h"
#include "game/rules/tags.h"

namespace bb {

namespace {

using Build = std::function<GameObject&(Scene&)>;

// A copy of the level template of `field`; an empty object when it is missing (logged).
GameObject& levelPart(Scene& s, const Resources& r, const std::string& field) {
    if (const Template* t = r.findTemplate(level_templates::path(field))) return t->build(s);
    logError("could not load from resources: " + level_templates::path(field));
    return s.createObject(field);
}

GameObject* find(GameObject& root, const char* path) {
    Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// Blocks stacked in the tower touch their neighbours; a block carried by a mover would rub the
// blocks above and below and shove the drop tower they ride. A hair of space between them keeps
// every block to itself (5 % of a unit, far below what the stick can tell).
GameObject& towerBlock(Scene& s, const Resources& r) {
    GameObject& block = levelPart(s, r, "block0");
    if (GameObject* cube = find(block, "parts/cube"))
        if (auto* box = cube->getComponent<BoxCollider>()) {
            Vec3 size = box->size();
            box->setSize({size.x, size.y * 0.95f, size.z});
        }
    return block;
}

// The in-level coin of the level's reward tier, as the building places it.
GameObject& levelCoin(Scene& s, const Resources& r, bool moving) {
    int tier = LevelReward().FetchRewardIndex(GameData::data.level);
    GameObject& go = levelPart(s, r, "coin" + std::to_string(tier));
    if (auto* coin = go.getComponent<CoinBehaviour>()) coin->moving = moving;
    return go;
}

// An ordinary block with the bull's-eye target on its face, just in front of the block.
GameObject& targetBlock(Scene& s, const Resources& r) {
    GameObject& block = towerBlock(s, r);
    GameObject& target = levelPart(s, r, "target");
    target.transform().setParent(&block.transform(), false);
    Vec3 scale = block.transform().localScale();
    target.transform().setLocalPosition({0, 0, -2.55f / scale.z});
    target.transform().setLocalScale({1 / scale.x, 1 / scale.y, 1 / scale.z});
    return block;
}

// The tower stacks every block on its slot's middle, so its crate stands half a unit lower on its
// origin than the building's, whose crates stand on theirs: a crate fills its five slots exactly.
GameObject& towerCrate(Scene& s, const Resources& r) {
    GameObject& crate = levelPart(s, r, "crateTemplate");
    for (const char* part : {"crateWhole", "cratePieces"})
        if (GameObject* go = find(crate, part)) {
            Transform& t = go->transform();
            t.setLocalPosition(t.localPosition() - Vec3{0, 0.5f, 0});
        }
    return crate;
}

// A wide slab the stick glances off like metal; 3 tall at the builder's y scale of 3.
GameObject& blocker(Scene& s) {
    GameObject& go = s.createObject("Blocker");
    go.setTag(tags::metal);
    draw(go, LevelLook::Blocker);
    go.addComponent<BoxCollider>(Vec3{2.5f, 1, 2}).setCenter({0, 1.0f / 3, 0});
    return go;
}

struct Part {
    const char* name;
    Build build;
    /// The objects below the root whose box the edgy look bevels ("" is the root itself).
    std::vector<const char*> boxes;
};

std::vector<Part> parts(const Resources& r) {
    auto field = [&r](const char* f) { return [&r, f](Scene& s) -> GameObject& { return levelPart(s, r, f); }; };
    return {
        {"BaseBlock", [&r](Scene& s) -> GameObject& { return towerBlock(s, r); }, {"parts/cube"}},
        {"Metal", field("metal"), {""}},
        {"DeathMetal", field("deathMetal"), {""}},
        {"Crate", [&r](Scene& s) -> GameObject& { return towerCrate(s, r); }, {"crateWhole"}},
        {"TargetBlock", [&r](Scene& s) -> GameObject& { return targetBlock(s, r); }, {"parts/cube"}},
        {"Checkpoint", field("checkpoint"), {"plat"}},
        {"Glass", field("destructable"), {"cube"}},
        {"Blocker", blocker, {""}},
        {"CoinMoving", [&r](Scene& s) -> GameObject& { return levelCoin(s, r, true); }, {}},
        {"Coin", [&r](Scene& s) -> GameObject& { return levelCoin(s, r, false); }, {}},
        {"Wheel", field("wheelTemplate"), {}},
        {"OvalWheel", field("ovalWheelTemplate"), {}},
        {"RingMoving", field("ringTemplate"), {}},
        {"Ring", field("ringTemplate"), {}},
    };
}

} // namespace

void registerPartTemplates(Resources& r) {
    for (Part& p : parts(r)) {
        r.addTemplate(std::string("Parts/") + p.name, {p.name, p.build});
        r.addTemplate(std::string("EdgyParts/") + p.name,
                      {p.name, [build = p.build, boxes = p.boxes](Scene& s) -> GameObject& {
                           GameObject& go = build(s);
                           for (const char* path : boxes)
                               if (GameObject* box = *path ? find(go, path) : &go) bevelEdges(*box);
                           return go;
                       }});
    }
}

} // namespace bb
