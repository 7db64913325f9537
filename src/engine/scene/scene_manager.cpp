/*
 * Switches between scenes built by registered builder functions. loadScene only records a name;
 * applyPendingLoad later passes it to loadSceneNow, which destroys the active scene, builds the
 * next one and runs the load callbacks. The persistent scene is untouched by a load and goes only
 * in unloadAll.
 */
#include "engine/scene/scene_manager.h"

#include "engine/log/log.h"

namespace bb {

SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::registerScene(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

void SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logError("no scene named " + name);
        return;
    }
    pending_ = name;
}

bool SceneManager::loadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        logError("no scene named " + name);
        return false;
    }
    pending_.clear();
    unloadActive();
    active_ = std::make_unique<Scene>(engine_, name);
    ++loads_;
    active_->build(it->second);
    for (auto& f : loaded_) f(*active_);
    return true;
}

void SceneManager::applyPendingLoad() {
    if (pending_.empty()) return;
    // A copy, because loadSceneNow clears pending_ and goes on using the name it got by reference.
    std::string name = pending_;
    loadSceneNow(name);
}

void SceneManager::unloadActive() { active_.reset(); }

void SceneManager::unloadAll() {
    unloadActive();
    persistent_.reset();
}

Scene& SceneManager::persistent() {
    if (!persistent_) persistent_ = std::make_unique<Scene>(engine_, "DontDestroyOnLoad");
    return *persistent_;
}

} // namespace bb
