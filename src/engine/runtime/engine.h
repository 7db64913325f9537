#pragma once
// The engine: time, input, resources, scenes, engine-wide services, and the frame.
//
// One frame, in this order:
//   1. time advances; input applies queued and scripted events
//   2. fixed steps (50 Hz accumulator of scaled time): Start of new behaviours, FixedUpdate,
//      then systems' fixedStep (physics, with trigger and contact callbacks)
//   3. Start of new behaviours, systems' earlyUpdate (UI hit tests), Update, routines,
//      systems' update (tweens, animation state machines)
//   4. LateUpdate, systems' lateUpdate
//   5. the presenter draws the active scene (nothing when headless)
//   6. end of frame: end-of-frame routines, systems' endOfFrame, deferred destruction,
//      then a requested scene load
// The persistent scene (objects that outlive loads) gets steps 3, 4 and 6 after the active one.
// Frame hooks run before step 1 and after step 6, between frames (outside services deliver
// their callbacks there; bots and recorders watch the frame).
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_key.h"
#include "engine/time/time.h"

namespace bb {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine alive now; there is one at a time.
    static Engine& current();
    static Engine* currentOrNull();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Resources& resources() { return resources_; }
    SceneManager& scenes() { return scenes_; }
    /// The active scene; only valid while one is loaded.
    Scene& scene() { return *scenes_.active(); }

    /// Engine-wide services by type (renderer, audio, haptics, key-value store, ...).
    template <class T> T* service() const {
        auto it = services_.find(typeKey<T>());
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> T& setService(std::shared_ptr<T> s) {
        T& ref = *s;
        services_[typeKey<T>()] = std::move(s);
        return ref;
    }
    template <class T> void removeService() { services_.erase(typeKey<T>()); }

    /// Draws the active scene after LateUpdate; unset when headless.
    void setPresenter(std::function<void(Scene&)> presenter) { presenter_ = std::move(presenter); }
    /// Nothing will ever be drawn (a headless run): work that only changes the picture (UI
    /// painting, visual mesh animation) is skipped. Off by default.
    bool headless() const { return headless_; }
    void setHeadless(bool headless) { headless_ = headless; }

    /// Runs `hook` before every frame.
    void addFrameStartHook(std::function<void()> hook) { frameStart_.push_back(std::move(hook)); }
    /// Runs `hook` after every frame, once a requested scene load has happened.
    void addFrameEndHook(std::function<void()> hook) { frameEnd_.push_back(std::move(hook)); }

    /// Runs one frame that took `realSeconds` of wall time.
    void frame(float realSeconds);
    /// Sets the clocks and the fixed steps' phase as if the engine had run `frames` frames of
    /// `frameSeconds` each: what moves with the game time then starts elsewhere in its cycle.
    void runClockAhead(int frames, float frameSeconds);
    /// The backend saw the application go to (`paused`) or come back from the background.
    void applicationPause(bool paused) {
        if (Scene* s = scenes_.active()) s->applicationPause(paused);
    }

private:
    void fixedSteps(Scene& s);

    Time time_;
    Input input_;
    Resources resources_;
    std::unordered_map<TypeKey, std::shared_ptr<void>> services_;
    SceneManager scenes_; // after the services: scenes are torn down first
    std::function<void(Scene&)> presenter_;
    bool headless_ = false;
    std::vector<std::function<void()>> frameStart_, frameEnd_;
    float fixedAccumulator_ = 0;
};

} // namespace bb
