/*
 * Prints a built level as text, one JSON object per line. writeLevelDump first collects the
 * objects and their labels, then passes each to writeObject, which appends the behaviour values
 * from params, and ends with writeSummary. The labels must be complete before the first object is
 * written, because an object may name a parent that comes later. Helpers return ready JSON
 * fragments, and the optional ones begin with their own comma so that they can be left out.
 */
#include "game/levels/level_description.h"

#include <cstdio>
#include <map>
#include <ostream>

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/json_text.h"
#include "game/levels/building.h"
#include "game/levels/level_context.h"
#include "game/levels/level_scene.h"
#include "game/levels/placed_by.h"
#include "game/levels/tower.h"
#include "game/objects/bonus_block.h"
#include "game/objects/branch_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/move_block.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"
#include "game/objects/tree_log.h"
#include "game/records/game_data.h"

namespace bb {

namespace {

// Six significant digits. Negative zero compares equal to 0 and is replaced, so it prints as "0"
// and not "-0".
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", double(v) == 0 ? 0.0 : double(v));
    return buf;
}

std::string vec(Vec3 v) { return "[" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + "]"; }
std::string color(Color c) { return "[" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ", " + num(c.a) + "]"; }
std::string flag(bool b) { return b ? "true" : "false"; }

// Names every object of the dump: placed ones by their builder field, the level's by role.
using Sources = std::map<const GameObject*, std::string>;

// Gives an unquoted number or null, matching the "id" field of writeObject, so linked objects can
// be looked up in the dump.
std::string idOf(const GameObject* go) { return go ? std::to_string(go->instanceId()) : "null"; }

// Adds a group of fields for each known component the object carries, in a fixed order, and
// returns an empty string when it has none. add expects v to be valid JSON already and quotes only
// the key.
std::string params(GameObject& go) {
    std::string p;
    auto add = [&p](const char* key, const std::string& v) { p += std::string(", ") + jsonQuoted(key) + ": " + v; };
    if (auto* m = go.getComponent<MoveBlock>()) {
        add("offset", num(m->offset));
        add("startY", num(m->startY));
        add("endY", num(m->endY));
        add("xOffset", num(m->xOffset));
    }
    if (auto* c = go.getComponent<CoinBehaviour>()) {
        add("moving", flag(c->moving));
        add("offset", num(c->offset));
        // The value is a big number, so it goes out as a quoted string; a reader that parses
        // numbers as doubles would lose digits.
        add("value", jsonQuoted(c->value.get_str()));
    }
    if (auto* r = go.getComponent<RingBehaviour>()) {
        add("moving", flag(r->moving));
        add("offset", num(r->offset));
    }
    if (auto* r = go.getComponent<RingRotateBehaviour>()) {
        add("offset", num(r->offset));
        add("rotateSpeed", num(r->rotateSpeed));
    }
    if (auto* r = go.getComponent<RotateBehaviour>()) add("speed", num(r->speed));
    if (auto* b = go.getComponent<BonusBlock>()) {
        add("numCoins", std::to_string(b->numCoins));
        add("blockColor", color(b->blockColor));
        add("cubeScale", b->cube ? vec(b->cube->transform().localScale()) : "null");
    }
    if (auto* c = go.getComponent<CrateBehaviour>()) {
        // The links point at components, so the id is taken from the object that owns each one. An
        // unset link becomes null.
        add("aboveBody", idOf(c->aboveBody ? &c->aboveBody->gameObject() : nullptr));
        add("belowCrate", idOf(c->belowCrate ? &c->belowCrate->gameObject() : nullptr));
    }
    if (auto* l = go.getComponent<puzzle::Lock>()) {
        add("gate", idOf(l->gate ? &l->gate->gameObject() : nullptr));
        add("key", idOf(l->key ? &l->key->gameObject() : nullptr));
    }
    if (auto* t = go.getComponent<TreeLog>()) {
        add("rotateSpeed", num(t->rotateSpeed));
        add("height", num(t->height));
        add("branchCount", std::to_string(t->branchCount));
        add("collisionType", std::to_string(int(t->collisionType)));
    }
    if (auto* b = go.getComponent<BranchBehaviour>()) add("color", color(b->color));
    return p;
}

void writeObject(std::ostream& out, GameObject& go, const std::string& source, const Sources& sources) {
    Transform& t = go.transform();
    std::string parent = "null";
    // A parent in the dump is named by its label there, another parent by its object name, and a
    // root object gets null without quotes.
    if (Transform* p = t.parent()) {
        auto it = sources.find(&p->gameObject());
        parent = it != sources.end() ? jsonQuoted(it->second) : jsonQuoted(p->gameObject().name());
    }
    out << "{\"source\": " << jsonQuoted(source) << ", \"id\": " << go.instanceId() << ", \"name\": " << jsonQuoted(go.name())
        << ", \"active\": " << flag(go.activeSelf()) << ", \"pos\": " << vec(t.position())
        << ", \"rot\": " << vec(t.eulerAngles()) << ", \"scale\": " << vec(t.localScale()) << ", \"parent\": " << parent
        << params(go) << "}\n";
}

// A tower level also tells its sequences, its flags and the height it reached.
std::string towerSummary(const LevelScene& level) {
    // Without a pack the level is no tower level, and the empty string leaves the "tower" key out
    // of the summary altogether.
    const Tower& t = level.tower;
    if (!t.pack) return "";
    std::string seq;
    // The separator goes in before every index but the first: sequences 3 and 7 give "3, 7".
    for (int32_t i : t.level.sequences) seq += (seq.empty() ? "" : ", ") + std::to_string(i);
    return ", \"tower\": {\"sequences\": [" + seq + "], \"bossLevel\": " + flag(t.level.bossLevel) +
           ", \"fallingLevel\": " + flag(t.level.fallingLevel) + ", \"branchType\": " +
           std::to_string(int(t.level.branchType)) + ", \"towerHeight\": " + num(t.towerHeight) +
           ", \"chestCoins\": " + std::to_string(level.level.chestCoins.size()) + "}";
}

// Closes the dump with the level's totals and traits. Values that may be absent, such as the
// cohort or the building material, are written as null so that the keys stay the same from level
// to level.
void writeSummary(std::ostream& out, Scene& scene, const LevelScene& level) {
    const LevelContext& lv = level.level;
    const Building& b = level.building;
    out << "{\"summary\": {\"level\": " << GameData::data.level << ", \"cohort\": " << (lv.cohort ? jsonQuoted(*lv.cohort) : "null")
        << ", \"layout\": " << (b.builtLayout >= 0 ? std::to_string(b.builtLayout) : "null")
        << ", \"height\": " << num(b.height) << ", \"goalY\": " << num(lv.goalY) << ", \"maxY\": " << num(b.maxY)
        << ", \"bonusY\": " << num(b.bonusY)
        << ", \"buildingColor\": " << (b.buildingMat ? color(b.buildingMat->color) : "null") << ", \"straightCamera\": " << flag(lv.straightCamera)
        << ", \"underwater\": " << flag(lv.underwater) << ", \"underwaterDeathY\": " << num(lv.underwaterDeathY)
        << ", \"annoyingRingsLevel\": " << flag(lv.annoyingRingsLevel) << ", \"bigLevel\": " << flag(lv.bigLevel)
        << ", \"bossLevel\": " << flag(b.bossLevel) << ", \"trickyLevel\": " << flag(b.trickyLevel)
        << ", \"noBranch\": " << flag(b.noBranch) << ", \"regularBranch\": " << flag(b.regularBranch)
        << ", \"legs\": " << flag(lv.leg1 && lv.leg1->activeSelf()) << ", \"blocks\": " << lv.blocks.size()
        << ", \"destructables\": " << lv.destructables.size()
        << ", \"placed\": " << scene.findObjectsOfType<PlacedBy>(true).size() << towerSummary(level) << "}}\n";
}

} // namespace

void writeLevelDump(std::ostream& out, Scene& scene, const LevelScene& level) {
    const LevelContext& lv = level.level;
    Sources sources;
    // Keeps the order in which lines are written. The map is sorted by pointer, which can change
    // from run to run, so it serves only for looking up parents.
    std::vector<std::pair<GameObject*, std::string>> ordered;
    for (PlacedBy* p : scene.findObjectsOfType<PlacedBy>(true)) {
        sources[&p->gameObject()] = std::string(p->source);
        ordered.emplace_back(&p->gameObject(), std::string(p->source));
    }
    // The level's own objects and the labels they get. They follow the placed objects in the dump,
    // in this order, and empty references are passed over.
    const std::pair<const Ref<GameObject>*, const char*> controller[] = {
        {&lv.goal, "goal"},          {&lv.finishLine, "finishLine"},       {&lv.leg1, "leg1"},
        {&lv.leg2, "leg2"},          {&lv.confettiCone1, "confettiCone1"}, {&lv.confettiCone2, "confettiCone2"},
        {&lv.portal, "portal"},      {&lv.portalNew, "portalNew"},         {&level.building.giftPlatform, "giftPlatform"}};
    for (auto [ref, name] : controller)
        if (GameObject* go = ref->get()) {
            // A role replaces a builder field already stored for the same object, so children name
            // that parent by its role.
            sources[go] = name;
            ordered.emplace_back(go, name);
        }
    // Runs only now that sources is full; writing inside the loops above would label some parents
    // by their object name instead.
    for (auto& [go, source] : ordered) writeObject(out, *go, source, sources);
    writeSummary(out, scene, level);
}

} // namespace bb
