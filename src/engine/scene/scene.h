#pragma once
// A scene: the objects of one loaded level or screen, their behaviours, routines and systems.
//
// Tree changes during a frame are safe: objects and components made during an update wait for
// the next phase, destruction waits for the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quat.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_system.h"
#include "engine/scene/template.h"
#include "engine/scene/type_key.h"

namespace bb {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }

    /// A new empty object (active), optionally under `parent` keeping local values at zero.
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    /// Builds `t` at a world pose under `parent`; Awake runs once the whole tree is built.
    /// Returns null (and logs) for an empty template.
    GameObject* instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// Builds `t` under `parent`, keeping the template's own local pose.
    GameObject* instantiate(const Template& t, Transform* parent = nullptr);
    /// Runs `builder`, then wakes everything it made, as loading a scene does.
    void build(const std::function<void(Scene&)>& builder);
    /// Destroys the object and its descendants at the end of the frame (or after `delay` seconds).
    void destroy(GameObject& go, float delaySeconds = 0);
    void destroy(Component& c);

    /// First active object with this name; "a/b" paths walk from a root object.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_)
            if (!go->destroying_ && (includeInactive || go->activeInHierarchy()))
                if (T* c = go->getComponent<T>()) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_)
            if (!go->destroying_ && (includeInactive || go->activeInHierarchy()))
                for (T* c : go->getComponents<T>()) out.push_back(c);
        return out;
    }
    std::vector<GameObject*> rootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    /// The scene's system of type T, made on first use (T is constructed from Scene&).
    template <class T> T& system() {
        if (T* s = findSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        addSystem(typeKey<T>(), T::kOrder, std::move(owned));
        return ref;
    }
    template <class T> T* findSystem() const {
        for (auto& s : systems_)
            if (s.type == typeKey<T>()) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

    /// Grows whenever any transform in the scene moves or any layer changes; systems that mirror
    /// poses (physics) compare it to skip a scan when nothing changed.
    uint64_t changeStamp() const { return changeStamp_; }
    void noteChange() { ++changeStamp_; }

    // ---- frame phases, called by the Engine in this order
    void fixedUpdate(float dt);
    void update();
    void lateUpdate();
    void endOfFrame();
    /// Tells every running behaviour that the application went to or left the background.
    void applicationPause(bool paused);

private:
    friend class GameObject;
    friend class Component;
    struct SystemSlot {
        TypeKey type;
        int order;
        std::unique_ptr<SceneSystem> system;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    void addSystem(TypeKey type, int order, std::unique_ptr<SceneSystem> s);
    std::vector<SceneSystem*> systemsNow() const;
    /// Builds `t` under `parent`, lets `place` pose the root, then wakes the tree.
    GameObject* construct(const Template& t, Transform* parent, const std::function<void(Transform&)>& place);
    void onAttached(Component& c);
    /// Brings the lifecycle of `go`'s subtree up to date with its activation.
    void refresh(GameObject& go);
    void refreshComponent(Component& c, bool active);
    void runStarts();
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void collectDestroyed();

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<SystemSlot> systems_;
    RoutineScheduler routines_;
    uint64_t changeStamp_ = 1;
    int constructing_ = 0;
    bool tearingDown_ = false;
};

} // namespace bb
