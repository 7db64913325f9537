/*
 * Looks up block templates by name in a folder chosen from the player's cohort and remembers each
 * hit. The folder is settled in Start, so a lookup made earlier uses the default "Parts". The
 * cache key doubles as the resource path.
 */
#include "game/levels/template_manager.h"

#include "engine/runtime/engine.h"
#include "game/rules/custom_cohort.h"
#include "game/services/quorbit.h"

namespace bb {

Ref<TemplateManager> TemplateManager::instance;

void TemplateManager::Awake() { instance = this; }

void TemplateManager::Start() { blocksFolder = folderFor(Quorbit::GetPlayerCohort()); }

std::string TemplateManager::folderFor(const std::optional<std::string>& cohort) {
    return isEdgyTowerCohort(cohort) ? "EdgyParts" : "Parts";
}

void TemplateManager::OnDestroy() {
    // A newer manager may already have taken the slot in Awake, so only the current holder clears
    // it.
    if (instance.get() == this) instance.reset();
}

const Template* TemplateManager::getTemplate(const std::string& name) {
    std::string key = blocksFolder + "/" + name;
    if (auto it = templates.find(key); it != templates.end()) return it->second;
    const Template* t = LoadTemplate(key);
    if (t) templates[key] = t;
    return t;
}

const Template* TemplateManager::LoadTemplate(const std::string& path) { return engine().resources().findTemplate(path); }

void TemplateManager::preloadTemplates(const std::vector<std::string>& names) {
    for (const std::string& n : names) getTemplate(n);
}

void TemplateManager::unloadTemplates(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) templates.erase(k);
}

void TemplateManager::clearCache() { templates.clear(); }

} // namespace bb
