#pragma once
// A behaviour that exists once: `Instance()` finds it in the loaded scenes (the active and the
// persistent one) and remembers it. Nothing is ever created by asking. `T` names itself with a
// `static constexpr const char* kTypeName`.
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace bb {

template <class T> class SingletonMB : public Behaviour {
  public:
    /// The one instance, or null when the loaded scenes hold none. Safe from any thread.
    static T* Instance() {
        std::lock_guard<std::mutex> hold(lock_);
        if (T* known = instance_.get()) return known;
        std::vector<T*> found = findAll();
        if (found.empty()) return nullptr;
        instance_ = found.front();
        if (found.size() > 1) {
            std::string warning = "There is more than one manager of this type in this scene : ";
            warning.append(T::kTypeName);
            logWarning(warning);
        }
        return found.front();
    }

    /// Activates or deactivates the instance's object, if there is one.
    static void SetActive(bool active) {
        if (T* t = Instance()) t->gameObject().setActive(active);
    }

  private:
    static std::vector<T*> findAll() {
        std::vector<T*> all;
        Engine* engine = Engine::currentOrNull();
        if (!engine) return all;
        for (Scene* s : {engine->scenes().active(), engine->scenes().persistentOrNull()})
            if (s)
                for (T* t : s->template findObjectsOfType<T>()) all.push_back(t);
        return all;
    }

    static inline Ref<T> instance_;
    static inline std::mutex lock_;
};

} // namespace bb
