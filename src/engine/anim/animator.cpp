/*
 * Runs an AnimatorController as a state machine: the shared const definition supplies parameters,
 * states and transitions, while values_ and layers_ hold this instance's numbers and positions
 * under the same indices. update() moves each layer by way of takeTransition(), enter(),
 * exitCurrent() and runEach(), which call the state behaviours. Those callbacks may call back into
 * the Animator, so the code rereads run.current, and in places isActiveAndEnabled(), after them.
 * The parameter setters and play() only store values, which the update steps read later.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animator_system.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace bb {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

Animator::~Animator() = default;

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // Clearing layers_ would destroy the behaviour lists and LayerRun references that a running
    // update() still holds, so a call from a callback is refused.
    if (updating_) {
        logError("Animator: the controller cannot be changed from inside its own update");
        return;
    }
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    // values_ gets one entry per parameter in the same order, so one index serves both lists.
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(p.defaultValue);
    for (const AnimatorLayer& layer : controller_->layers()) {
        LayerRun& run = layers_.emplace_back();
        for (const AnimatorState& state : layer.states()) {
            // Each state gets a list, even an empty one, so that a state index finds its
            // behaviours. The factories make new instances, so Animators sharing a controller do
            // not share behaviours.
            auto& list = run.behaviours.emplace_back();
            for (const StateBehaviourFactory& f : state.behaviours())
                list.push_back(f.make());
        }
    }
}

// ---- parameters

int Animator::parameter(std::string_view name, ParameterType type, const char* op, bool orTrigger) const {
    // With no controller set, every name counts as unknown.
    int index = controller_ ? controller_->parameterIndex(name) : -1;
    if (index < 0) {
        logWarning(std::string("Animator: ") + op + " of unknown parameter \"" + std::string(name) + "\"");
        return -1;
    }
    ParameterType actual = controller_->parameters()[size_t(index)].type;
    // Only getBool passes orTrigger: it can read a trigger, while setBool on a trigger is refused.
    if (actual != type && !(orTrigger && actual == ParameterType::Trigger)) {
        logWarning(std::string("Animator: ") + op + " of \"" + std::string(name) + "\", which is a " +
                   std::string(parameterTypeName(actual)));
        return -1;
    }
    return index;
}

// Every kind is stored as a double, bools and triggers as 0 or 1, so holds() can test them all in
// the same way.
void Animator::set(std::string_view name, ParameterType type, double value, const char* op) {
    int i = parameter(name, type, op);
    if (i >= 0) values_[size_t(i)] = value;
}

void Animator::setBool(std::string_view name, bool v) { set(name, ParameterType::Bool, v, "setBool"); }
void Animator::setInteger(std::string_view name, int v) { set(name, ParameterType::Int, v, "setInteger"); }
void Animator::setFloat(std::string_view name, float v) { set(name, ParameterType::Float, v, "setFloat"); }
void Animator::setTrigger(std::string_view name) { set(name, ParameterType::Trigger, 1, "setTrigger"); }
void Animator::resetTrigger(std::string_view name) { set(name, ParameterType::Trigger, 0, "resetTrigger"); }

bool Animator::getBool(std::string_view name) const {
    int i = parameter(name, ParameterType::Bool, "getBool", true);
    return i >= 0 && values_[size_t(i)] != 0;
}

int Animator::getInteger(std::string_view name) const {
    int i = parameter(name, ParameterType::Int, "getInteger");
    return i >= 0 ? int(values_[size_t(i)]) : 0;
}

float Animator::getFloat(std::string_view name) const {
    int i = parameter(name, ParameterType::Float, "getFloat");
    return i >= 0 ? float(values_[size_t(i)]) : 0.0f;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// ---- states

AnimatorStateInfo Animator::info(int layer, int state) const {
    // Meaningful only for the layer's current state, since the time is the layer's. Half a second
    // into a 2 s state gives 0.25; the value is not wrapped, so 3 s gives 1.5.
    const AnimatorState& s = controller_->layers()[size_t(layer)].states()[size_t(state)];
    return {s.name(), layers_[size_t(layer)].time / s.length(), s.length(), s.speed()};
}

AnimatorStateInfo Animator::getCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        logWarning("Animator: getCurrentStateInfo of layer " + std::to_string(layer) +
                   ", which does not exist");
        return {};
    }
    int current = layers_[size_t(layer)].current;
    return current < 0 ? AnimatorStateInfo{} : info(layer, current);
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    for (int i = 0; i < layerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        if (const AnimatorState* s = controller_->layers()[size_t(i)].findState(stateName)) {
            // Only recorded here, for update() to act on. Another play() on the same layer before
            // then replaces this one.
            layers_[size_t(i)].pendingPlay = s->index();
            layers_[size_t(i)].pendingTime = normalizedTime;
            return;
        }
    }
    logWarning("Animator: play of unknown state \"" + std::string(stateName) + "\"");
}

void Animator::rebind() {
    if (!controller_) return;
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] = controller_->parameters()[i].defaultValue;
    // The behaviour instances stay, along with whatever they remember; only the position, the
    // clock and a waiting play() are dropped. Setting current to -1 also stops a callback loop
    // that is running on the layer.
    for (LayerRun& run : layers_) {
        run.current = -1;
        run.time = 0;
        run.pendingPlay = -1;
    }
}

// ---- the update (order written in animator.h)

bool Animator::holds(const AnimatorTransition& t, int layer) const {
    const LayerRun& run = layers_[size_t(layer)];
    if (t.to() < 0) return false;
    // Without this, an any-state transition whose conditions stay true would restart its own
    // target on each update. A transition listed on the state itself may loop back freely.
    if (t.from() < 0 && t.to() == run.current && !t.allowsSelf()) return false;
    // For a 2 s state and an exit time of 0.75, this passes from 1.5 s on. The layer must have
    // started, because info() indexes by the current state.
    if (t.hasExitTime() && info(layer, run.current).normalizedTime < t.exitTimeValue()) return false;
    for (const AnimatorCondition& c : t.conditions()) {
        // add() stores -1 for a condition it could not accept, and one such condition blocks the
        // whole transition. An empty list passes.
        if (c.parameter < 0) return false;
        double v = values_[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = v != 0;
            break;
        case ConditionMode::IfNot:
            ok = v == 0;
            break;
        case ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case ConditionMode::Less:
            ok = v < c.threshold;
            break;
        case ConditionMode::Equals:
            // The comparison is exact: a parameter set from 0.1f is widened and differs from a
            // threshold written as the double 0.1.
            ok = v == c.threshold;
            break;
        case ConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Call only for a layer that has started, as current indexes the state list; update() checks this
// first.
const AnimatorTransition* Animator::chooseTransition(int layer) const {
    const AnimatorLayer& def = controller_->layers()[size_t(layer)];
    for (const AnimatorTransition& t : def.anyStateTransitions())
        if (holds(t, layer)) return &t;
    for (const AnimatorTransition& t : def.states()[size_t(layers_[size_t(layer)].current)].transitions())
        if (holds(t, layer)) return &t;
    return nullptr;
}

void Animator::enter(int layer, int state, float normalizedTime) {
    LayerRun& run = layers_[size_t(layer)];
    run.current = state;
    // Starting a 2 s state at 0.5 sets the clock to 1 s. It is set before the callbacks so that
    // the info they receive shows it.
    run.time = normalizedTime * controller_->layers()[size_t(layer)].states()[size_t(state)].length();
    // A behaviour may rebind the machine: the rest of this state's callbacks then no longer apply.
    for (auto& b : run.behaviours[size_t(state)]) {
        if (run.current != state) return;
        b->OnStateEnter(*this, info(layer, state), layer);
    }
}

void Animator::exitCurrent(int layer) {
    LayerRun& run = layers_[size_t(layer)];
    int state = run.current;
    if (state < 0) return;
    for (auto& b : run.behaviours[size_t(state)]) {
        if (run.current != state) return;
        b->OnStateExit(*this, info(layer, state), layer);
    }
}

void Animator::runEach(int layer, StateHook hook) {
    LayerRun& run = layers_[size_t(layer)];
    int state = run.current;
    if (state < 0) return;
    for (auto& b : run.behaviours[size_t(state)]) {
        // Unlike enter() and exitCurrent(), this loop also stops when a hook disables the
        // Animator.
        if (run.current != state || !isActiveAndEnabled()) return;
        ((*b).*hook)(*this, info(layer, state), layer);
    }
}

void Animator::takeTransition(int layer) {
    const AnimatorTransition* t = chooseTransition(layer);
    if (!t) return;
    // The triggers are cleared before any callback runs, so one set again in OnStateExit or
    // OnStateEnter survives to a later evaluation. holds() has already ruled out an index of -1.
    for (const AnimatorCondition& c : t->conditions())
        if (controller_->parameters()[size_t(c.parameter)].type == ParameterType::Trigger)
            values_[size_t(c.parameter)] = 0;
    LayerRun& run = layers_[size_t(layer)];
    int before = run.current;
    exitCurrent(layer);
    // If an exit callback called rebind(), current is now -1 and the target is not entered; the
    // layer starts over on a later update.
    if (run.current == before) enter(layer, t->to(), 0);
}

void Animator::update(float dt) {
    if (!controller_ || !isActiveAndEnabled()) return;
    updating_ = true;
    for (int i = 0; i < layerCount() && isActiveAndEnabled(); ++i) {
        LayerRun& run = layers_[size_t(i)];
        const AnimatorLayer& def = controller_->layers()[size_t(i)];
        // A layer without states has no entry state to index.
        if (def.states().empty()) continue;
        if (run.pendingPlay >= 0) {
            int target = run.pendingPlay, before = run.current;
            // The request is cleared before the callbacks, so a play() made from OnStateEnter
            // waits for the next update instead of being lost.
            run.pendingPlay = -1;
            exitCurrent(i);
            if (run.current == before) enter(i, target, run.pendingTime);
        } else {
            if (run.current < 0) {
                enter(i, def.entry(), 0);
            } else {
                // With dt 0.1, animator speed 2 and state speed 0.5, the clock moves 0.1 s.
                run.time += dt * speed_ * def.states()[size_t(run.current)].speed();
                runEach(i, &StateBehaviour::OnStateInput);
            }
            // This follows a first entry too, so a layer can enter its entry state and leave it in
            // one update. The check is repeated because the callbacks above may have rebound or
            // disabled the Animator.
            if (run.current >= 0 && isActiveAndEnabled()) takeTransition(i);
        }
        if (isActiveAndEnabled()) runEach(i, &StateBehaviour::OnStateUpdate);
    }
    updating_ = false;
}

// ---- lifecycle

void Animator::Awake() { scene().system<AnimatorSystem>().add(*this); }

void Animator::OnEnable() {
    // The reset waits until now, so the old state can still be read while the object is inactive.
    // The flag starts false, so parameters set before the first enable are kept.
    if (resetOnEnable_) rebind();
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    // Switching the component off pauses the machine; switching its object off resets it.
    if (!gameObject().activeInHierarchy() && !keepStateOnDisable_) resetOnEnable_ = true;
}

} // namespace bb
