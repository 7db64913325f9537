#pragma once
// A small layered state machine driven by named parameters, for the ball and the camera.
// Each layer is in one state; a state carries behaviours called on entering, every frame and on
// leaving. Transitions are tested in order once per frame; a trigger stays set until a
// transition that names it fires or someone resets it.
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_system.h"

namespace bb {

class StateGraph;

/// Behaviour attached to a state of a StateGraph.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(StateGraph&) {}
    virtual void OnStateUpdate(StateGraph&) {}
    virtual void OnStateExit(StateGraph&) {}
};

struct GraphState {
    std::string name;
    float length = 1;                 ///< seconds of one normalized time unit
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
};

struct GraphTransition {
    std::string from;                 ///< "" for any state (except the target itself)
    std::string to;
    std::string trigger;              ///< "" when none is needed; consumed when it fires
    std::function<bool(const StateGraph&)> when; ///< extra condition, may be empty
    float exitTime = -1;              ///< normalized time the source must reach; -1 for none
};

struct GraphLayer {
    std::string name;
    std::deque<GraphState> states; // deque: references stay valid while the graph is built
    std::vector<GraphTransition> transitions;
    std::string entry;
};

class StateGraph : public Behaviour {
public:
    /// Adds a layer; the first state named in `entry` is entered on the first step.
    GraphLayer& addLayer(std::string name, std::string entry);
    GraphState& addState(GraphLayer& layer, std::string name, float length = 1);
    template <class T, class... Args> T& addBehaviour(GraphState& s, Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        s.behaviours.push_back(std::move(b));
        return ref;
    }
    void addTransition(GraphLayer& layer, GraphTransition t) { layer.transitions.push_back(std::move(t)); }

    // ---- parameters
    void SetTrigger(const std::string& n) { triggers_[n] = true; }
    void ResetTrigger(const std::string& n) { triggers_[n] = false; }
    bool triggerSet(const std::string& n) const { return lookup(triggers_, n, false); }
    void SetBool(const std::string& n, bool v) { bools_[n] = v; }
    bool GetBool(const std::string& n) const { return lookup(bools_, n, false); }
    void SetInteger(const std::string& n, int v) { ints_[n] = v; }
    int GetInteger(const std::string& n) const { return lookup(ints_, n, 0); }
    void SetFloat(const std::string& n, float v) { floats_[n] = v; }
    float GetFloat(const std::string& n) const { return lookup(floats_, n, 0.0f); }

    // ---- state queries
    /// Name of the current state of layer `layer` ("" before the first step).
    const std::string& stateName(int layer) const;
    bool isInState(int layer, const std::string& name) const { return stateName(layer) == name; }
    /// Time in the current state divided by its length.
    float normalizedTime(int layer) const;
    /// Layer of the state whose behaviour is running now.
    int currentLayer() const { return running_; }
    float currentNormalizedTime() const { return normalizedTime(running_); }
    /// The first behaviour of type T in any state, e.g. to read the aiming angle.
    template <class T> T* behaviour() const {
        for (auto& l : layers_)
            for (auto& s : l.states)
                for (auto& b : s.behaviours)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    /// One step: transitions, then the current states' updates (the scene's graph system calls it).
    void step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Live {
        int state = -1;
        float time = 0;
    };
    template <class M, class V> static V lookup(const M& m, const std::string& n, V fallback) {
        auto it = m.find(n);
        return it == m.end() ? fallback : it->second;
    }
    int indexOf(const GraphLayer& l, const std::string& name) const;
    void enter(int layer, int state);
    bool tryTransition(int layer);

    std::deque<GraphLayer> layers_;
    std::vector<Live> live_;
    std::map<std::string, bool> triggers_, bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    int running_ = 0;
};

/// Steps every enabled StateGraph of the scene after Update, as animation does.
class StateGraphSystem : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::Animation;
    explicit StateGraphSystem(Scene& s) : scene_(s) {}
    void update() override;
    void add(StateGraph& g);
    void remove(StateGraph& g);

private:
    Scene& scene_;
    std::vector<Ref<StateGraph>> graphs_;
};

} // namespace bb
