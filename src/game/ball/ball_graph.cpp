/*
 * Each scene update steps the enabled graphs, and a step takes the layers in index order: enter
 * the entry state or try the transitions, then update the current state's behaviours. The layers
 * share one set of parameters, so a lower layer can consume a trigger before a higher one tests
 * it.
 */
#include "game/ball/ball_graph.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb {

namespace {
const std::string kNoState;
}

GraphLayer& StateGraph::addLayer(std::string name, std::string entry) {
    layers_.push_back(GraphLayer{std::move(name), {}, {}, std::move(entry)});
    // Kept parallel to layers_: one index finds both a layer's definition and its live state.
    live_.push_back({});
    return layers_.back();
}

GraphState& StateGraph::addState(GraphLayer& layer, std::string name, float length) {
    layer.states.push_back(GraphState{std::move(name), length, {}});
    return layer.states.back();
}

const std::string& StateGraph::stateName(int layer) const {
    if (layer < 0 || layer >= int(layers_.size()) || live_[size_t(layer)].state < 0) return kNoState;
    return layers_[size_t(layer)].states[size_t(live_[size_t(layer)].state)].name;
}

float StateGraph::normalizedTime(int layer) const {
    if (layer < 0 || layer >= int(layers_.size()) || live_[size_t(layer)].state < 0) return 0;
    const Live& l = live_[size_t(layer)];
    float len = layers_[size_t(layer)].states[size_t(l.state)].length;
    // A state 0.5 s long reads 0.8 after 0.4 s. The value isn't wrapped, so it passes 1 when the
    // state lasts longer than its length.
    return len > 0 ? l.time / len : 0;
}

int StateGraph::indexOf(const GraphLayer& l, const std::string& name) const {
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == name) return int(i);
    return -1;
}

void StateGraph::enter(int layer, int state) {
    GraphLayer& l = layers_[size_t(layer)];
    Live& live = live_[size_t(layer)];
    // Set first so that exit behaviours asking for the current layer get this one. They still see
    // the old state and its time, while enter behaviours see the new state at time 0.
    running_ = layer;
    if (live.state >= 0)
        for (auto& b : l.states[size_t(live.state)].behaviours) b->OnStateExit(*this);
    live.state = state;
    live.time = 0;
    for (auto& b : l.states[size_t(state)].behaviours) b->OnStateEnter(*this);
}

bool StateGraph::tryTransition(int layer) {
    GraphLayer& l = layers_[size_t(layer)];
    const std::string& current = stateName(layer);
    for (const GraphTransition& t : l.transitions) {
        // Without a source, a transition can't restart its own target; one that names the same
        // state as source and target can.
        if (!t.from.empty() ? t.from != current : t.to == current) continue;
        if (!t.trigger.empty() && !triggerSet(t.trigger)) continue;
        if (t.exitTime >= 0 && normalizedTime(layer) < t.exitTime) continue;
        if (t.when && !t.when(*this)) continue;
        int target = indexOf(l, t.to);
        if (target < 0) {
            logError("state graph: no state named " + t.to);
            continue;
        }
        // Cleared before entering, so a behaviour that sets the trigger again during the change
        // leaves it set for a later test.
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        enter(layer, target);
        return true;
    }
    return false;
}

void StateGraph::step(float dt) {
    for (int i = 0; i < int(layers_.size()); ++i) {
        Live& live = live_[size_t(i)];
        if (live.state < 0) {
            int entry = indexOf(layers_[size_t(i)], layers_[size_t(i)].entry);
            if (entry < 0) continue;
            // The first update follows in this same step, at time 0; transitions wait for the next
            // step.
            enter(i, entry);
        } else {
            live.time += dt;
            tryTransition(i);
        }
        running_ = i;
        for (auto& b : layers_[size_t(i)].states[size_t(live_[size_t(i)].state)].behaviours) b->OnStateUpdate(*this);
    }
}

void StateGraph::OnEnable() { scene().system<StateGraphSystem>().add(*this); }
void StateGraph::OnDisable() { scene().system<StateGraphSystem>().remove(*this); }

void StateGraphSystem::add(StateGraph& g) { graphs_.emplace_back(&g); }

void StateGraphSystem::remove(StateGraph& g) {
    std::erase_if(graphs_, [&](const Ref<StateGraph>& r) { return !r || r.get() == &g; });
}

void StateGraphSystem::update() {
    float dt = scene_.engine().time().deltaTime;
    auto now = graphs_; // a step may enable or disable graphs
    for (auto& g : now)
        if (g && g->isActiveAndEnabled()) g->step(dt);
}

} // namespace bb
