#pragma once
// Scenes registered by name. A load asked for during a frame takes effect at its end: the old
// scene is torn down (OnDisable, OnDestroy) and the new one is built from its builder.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace bb {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    void registerScene(std::string name, Builder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    /// Asks for `name` at the end of this frame; an unknown name is logged and ignored.
    void loadScene(const std::string& name);
    /// Loads at once; for start-up and tests, never during a frame.
    bool loadSceneNow(const std::string& name);
    /// The scene asked for and not yet loaded, or "".
    const std::string& pendingLoad() const { return pending_; }

    Scene* active() const { return active_.get(); }
    /// Objects that outlive scene loads (the music): a scene of its own, made on first use,
    /// stepped after the active one every frame, never drawn, torn down with the engine.
    Scene& persistent();
    Scene* persistentOrNull() const { return persistent_.get(); }
    std::string activeName() const { return active_ ? active_->name() : std::string(); }
    /// How many scenes have been loaded so far.
    int loadCount() const { return loads_; }
    /// Called after each load with the new scene.
    void onSceneLoaded(std::function<void(Scene&)> f) { loaded_.push_back(std::move(f)); }

    /// Applies a pending load; the Engine calls it at the end of each frame.
    void applyPendingLoad();
    /// Tears down the active scene.
    void unloadActive();
    /// Tears down the active and the persistent scene.
    void unloadAll();

private:
    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    int loads_ = 0;
    std::vector<std::function<void(Scene&)>> loaded_;
};

} // namespace bb
