#pragma once
// The Animator component: one running instance of an AnimatorController on a GameObject, with
// its own parameter values and state behaviours. The scene's AnimatorSystem updates every
// active and enabled Animator once per frame, after the tweens, in creation order.
//
// One update of an Animator, layer by layer in index order:
//   1. a state asked for with play() is entered (OnStateExit of the old state first, then
//      OnStateEnter) and nothing else moves this layer in this update; otherwise
//   2. a layer that has not started enters its entry state (time 0, OnStateEnter), or else
//      the current state's time advances by dt x animator speed x state speed and
//      OnStateInput runs for the current state (parameters it sets count in step 3);
//   3. the transitions are evaluated: the any-state transitions first, then those of the
//      current state, each list in the order added. The first whose exit time has been reached
//      and whose conditions all hold is taken: the triggers it tests are cleared, then
//      OnStateExit runs for the old state, the new state starts at time 0 and OnStateEnter runs.
//      At most one transition is taken per layer per update, so parameters set by
//      OnStateEnter are seen on the next update;
//   4. OnStateUpdate runs for the (possibly new) current state.
// Behaviours run in the order they were attached. Triggers not used by a transition stay set
// until one uses them or resetTrigger clears them; because layers run in order, a trigger set
// once moves one layer only.
//
// A disabled Animator (setEnabled(false)) neither updates nor transitions; enabled again it
// continues where it stood, parameters included. Deactivating its GameObject resets it: when
// active again it starts over from the entry states with default parameters (unless
// keepStateOnDisable), as a freshly made one would.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace bb {

enum class AnimatorUpdateMode {
    Normal,   ///< scaled frame time
    Unscaled, ///< unscaled frame time: runs at time scale 0
};

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// Swaps the definition: new behaviours, default parameters, entry states on the next
    /// update. Not allowed from inside this Animator's own update.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    /// Factor on every layer's time (1 by default).
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void setKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Parameters by name. Unknown names and wrong kinds log a warning and change nothing.
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// A bool, or whether a trigger is set.
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    int layerCount() const { return int(layers_.size()); }
    /// The current state of `layer`; an empty name before the layer has started.
    AnimatorStateInfo getCurrentStateInfo(int layer) const;
    /// Jumps to the named state on the next update (without transition conditions). With
    /// layer -1 the first layer that has such a state is used.
    void play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    /// Back to the entry states (entered on the next update, without OnStateExit) and to the
    /// default parameters.
    void rebind();

    /// The first behaviour of type T on any state of any layer.
    template <class T> T* getBehaviour() const {
        for (const auto& layer : layers_)
            for (const auto& state : layer.behaviours)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getBehaviours() const {
        std::vector<T*> out;
        for (const auto& layer : layers_)
            for (const auto& state : layer.behaviours)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    /// One machine step of `dt` seconds (before the speed factor); called by AnimatorSystem.
    void update(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct LayerRun {
        int current = -1; // -1: not started
        float time = 0;   // seconds in the current state
        int pendingPlay = -1;
        float pendingTime = 0;
        // [state][behaviour]
        std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;
    };

    /// Index of a parameter of `type` (or a trigger, with `orTrigger`); -1 and a warning otherwise.
    int parameter(std::string_view name, ParameterType type, const char* op, bool orTrigger = false) const;
    void set(std::string_view name, ParameterType type, double value, const char* op);
    AnimatorStateInfo info(int layer, int state) const;
    bool holds(const AnimatorTransition& t, int layer) const;
    const AnimatorTransition* chooseTransition(int layer) const;
    void takeTransition(int layer);
    void enter(int layer, int state, float normalizedTime);
    void exitCurrent(int layer);
    using StateHook = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&, int);
    /// Calls `hook` on each behaviour of the layer's current state, while it stays current.
    void runEach(int layer, StateHook hook);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<double> values_;
    std::vector<LayerRun> layers_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool resetOnEnable_ = false;
    bool updating_ = false;
};

} // namespace bb
