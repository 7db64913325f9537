/*
 * Builds one level without a window and writes it as JSON, one object per line, with a summary
 * line last. The command checks its arguments, prepares an engine with templates, level packs and
 * a fresh global GameData, then builds either a tower or a building. writeLevelDump first gives
 * every object a source name and only then writes, so that a parent can be named wherever it
 * stands in the list. No engine frame is run between building and writing, so the dump shows the
 * level as the builders left it.
 */
#include "app/commands/dump_level_command.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/json_text.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/rules/custom_cohort.h"
#include "game/levels/level_packs.h"
#include "game/levels/level_scene.h"
#include "game/levels/template_manager.h"
#include "game/levels/tower.h"
#include "game/levels/placed_by.h"
#include "game/objects/bonus_block.h"
#include "game/objects/branch_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/level_templates.h"
#include "game/objects/move_block.h"
#include "game/objects/part_templates.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"
#include "game/objects/tree_log.h"
#include "game/records/game_data.h"

namespace bb {

namespace {

constexpr const char* kUsage = "usage: beakball tool dump-level N [--cohort NAME]";

// Six significant digits: 0.1f prints as 0.1 and 1234567 as 1.23457e+06. Negative zero compares
// equal to 0 and is replaced, so it prints as 0 and not -0.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", double(v) == 0 ? 0.0 : double(v));
    return buf;
}

std::string vec(Vec3 v) { return "[" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + "]"; }
std::string color(Color c) { return "[" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ", " + num(c.a) + "]"; }
std::string flag(bool b) { return b ? "true" : "false"; }

// Names every object of the dump: placed ones by their builder field, the controller's by role.
using Sources = std::map<const GameObject*, std::string>;

// The same number that writeObject gives as "id", so links between objects can be followed across
// lines; an empty link becomes a bare null.
std::string idOf(const GameObject* go) { return go ? std::to_string(go->instanceId()) : "null"; }

// Returns the fields that depend on the object's components, each starting with a comma, so the
// text can follow "parent" directly; it is empty when no component matches. The tests are
// independent, so an object with several of these components lists the fields of them all.
std::string params(GameObject& go) {
    std::string p;
    // Only the key is quoted here. The value goes in as it is, so callers must pass finished JSON,
    // such as the result of num() or jsonQuoted().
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
        // Written as quoted text, so a reader that keeps numbers as doubles loses no digits of a
        // large value.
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
        // The link is tested before its object is asked for, so a crate with nothing above or
        // below it gives null.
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

// Writes one object as one line. sources must already hold every object of the dump, since the
// parent is looked up in it.
void writeObject(std::ostream& out, GameObject& go, const std::string& source, const Sources& sources) {
    Transform& t = go.transform();
    std::string parent = "null";
    if (Transform* p = t.parent()) {
        // A parent that is part of the dump appears under its source, any other under its own
        // name. Both are quoted, while an object without a parent keeps the bare null.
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
    // Without a level pack the summary simply has no "tower" key. Otherwise the text starts with a
    // comma, because it is appended after the "placed" count.
    if (!level.gb.levelPack) return "";
    const Tower& t = level.tower;
    std::string seq;
    // The separator goes before every index but the first, so 3 and 7 give "3, 7" and an empty
    // list gives "[]".
    for (int32_t i : t.level.sequences) seq += (seq.empty() ? "" : ", ") + std::to_string(i);
    return ", \"tower\": {\"sequences\": [" + seq + "], \"bossLevel\": " + flag(t.level.bossLevel) +
           ", \"fallingLevel\": " + flag(t.level.fallingLevel) + ", \"branchType\": " +
           std::to_string(int(t.level.branchType)) + ", \"towerHeight\": " + num(t.towerHeight) +
           ", \"chestCoins\": " + std::to_string(level.gb.chestCoins.size()) + "}";
}

// The single outer key "summary" tells this line from the object lines, which start with "source".
// "placed" counts the PlacedBy components, not the controller's objects that writeLevelDump adds,
// and "legs" looks at leg1 alone.
void writeSummary(std::ostream& out, Scene& scene, const LevelScene& level) {
    const GameBehaviour& gb = level.gb;
    const Building& b = level.building;
    out << "{\"summary\": {\"level\": " << GameData::data.level << ", \"cohort\": " << (gb.cohort ? jsonQuoted(*gb.cohort) : "null")
        << ", \"layout\": " << (b.builtLayout >= 0 ? std::to_string(b.builtLayout) : "null")
        << ", \"height\": " << num(b.height) << ", \"goalY\": " << num(gb.goalY) << ", \"maxY\": " << num(b.maxY)
        << ", \"bonusY\": " << num(b.bonusY)
        << ", \"buildingColor\": " << (b.buildingMat ? color(b.buildingMat->color) : "null") << ", \"straightCamera\": " << flag(gb.straightCamera)
        << ", \"underwater\": " << flag(gb.underwater) << ", \"underwaterDeathY\": " << num(gb.underwaterDeathY)
        << ", \"annoyingRingsLevel\": " << flag(gb.annoyingRingsLevel) << ", \"bigLevel\": " << flag(gb.bigLevel)
        << ", \"bossLevel\": " << flag(b.bossLevel) << ", \"trickyLevel\": " << flag(b.trickyLevel)
        << ", \"noBranch\": " << flag(b.noBranch) << ", \"regularBranch\": " << flag(b.regularBranch)
        << ", \"legs\": " << flag(gb.leg1 && gb.leg1->activeSelf()) << ", \"blocks\": " << gb.blocks.size()
        << ", \"destructables\": " << gb.destructables.size()
        << ", \"placed\": " << scene.findObjectsOfType<PlacedBy>(true).size() << towerSummary(level) << "}}\n";
}

// Accepts a whole, non-negative decimal number and nothing else. "12" gives 12, while "12a" stops
// before the end, "-3" is below zero, and an empty or too large number fails in from_chars; all of
// these return nullopt.
std::optional<int> parseLevel(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

} // namespace

void writeLevelDump(std::ostream& out, Scene& scene, const LevelScene& level) {
    const GameBehaviour& gb = level.gb;
    // sources answers what an object is called, ordered keeps the sequence of the lines. The map
    // is keyed by address, so its own order would not be a stable one to print.
    Sources sources;
    std::vector<std::pair<GameObject*, std::string>> ordered;
    for (PlacedBy* p : scene.findObjectsOfType<PlacedBy>(true)) {
        sources[&p->gameObject()] = std::string(p->source);
        ordered.emplace_back(&p->gameObject(), std::string(p->source));
    }
    const std::pair<const Ref<GameObject>*, const char*> controller[] = {
        {&gb.goal, "goal"},          {&gb.finishLine, "finishLine"},       {&gb.leg1, "leg1"},
        {&gb.leg2, "leg2"},          {&gb.confettiCone1, "confettiCone1"}, {&gb.confettiCone2, "confettiCone2"},
        {&gb.portal, "portal"},      {&gb.portalNew, "portalNew"},         {&level.building.giftPlatform, "giftPlatform"}};
    // An empty reference gets no line, so the controller's part of the dump varies with the level.
    for (auto [ref, name] : controller)
        if (GameObject* go = ref->get()) {
            // Replaces the builder's name if the object was also placed: its children then name it
            // by role, and it gets two lines, one under each source.
            sources[go] = name;
            ordered.emplace_back(go, name);
        }
    for (auto& [go, source] : ordered) writeObject(out, *go, source, sources);
    writeSummary(out, scene, level);
}

int runDumpLevelCommand(const std::vector<std::string>& args) { return runDumpLevelCommand(args, std::cout, std::cerr); }

// Returns 2 for bad arguments, 1 when the scene does not load and 0 after a dump. The streams are
// parameters, so a caller can capture both the dump and the messages.
int runDumpLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<int> level;
    std::optional<std::string> cohort;
    // The level is assigned inside the condition below, so its empty branch is the success case. A
    // second number is not parsed and counts as unexpected, as does a --cohort with no name after
    // it. When --cohort is repeated, the last name wins.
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
    // The data is global, so it is reset to keep values from earlier use out of the dump. The
    // level is set before anything is built, and writeSummary reads it back from here.
    GameData::data = GameData::fresh();
    GameData::data.level = *level;
    LevelScene built = setUpLevelScene(engine.scene(), cohort);
    // Set before either builder runs, so that the templates folder matches the cohort.
    built.templates.blocksFolder = TemplateManager::folderFor(cohort);
    if (isLevelGCohort(cohort)) built.gb.LoadLevelPack();
    // Tests the pack itself and not the cohort, the same condition towerSummary uses, so a "tower"
    // entry appears exactly when buildTower was the path taken.
    if (built.gb.levelPack) built.gb.buildTower();
    else built.building.SetupLevel();
    writeLevelDump(out, engine.scene(), built);
    return 0;
}

} // namespace bb
