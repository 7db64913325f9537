/*
 * Builds the definition an Animator runs, with parameters, layers, states and transitions that
 * refer to one another by index, and prints it as plain text or as a Mermaid diagram. Building
 * mistakes are logged, not thrown: the call still returns a reference to chain on, and a refused
 * condition or transition is stored where it cannot fire. Parameters must be declared before a
 * condition names them, because add() turns the name into an index at once.
 */
#include "engine/anim/animator_controller.h"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>

#include "engine/log/log.h"

namespace bb {
namespace {

bool isNumber(ParameterType t) { return t == ParameterType::Int || t == ParameterType::Float; }

// A trigger can be tested as set but not as unset, and the comparisons take numbers only. Greater
// on a bool therefore gives false, and add() refuses the condition.
bool fits(ConditionMode mode, ParameterType type) {
    switch (mode) {
    case ConditionMode::If:
        return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionMode::IfNot:
        return type == ParameterType::Bool;
    default:
        return isNumber(type);
    }
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 2 prints as
// "2", where std::to_string would give "2.000000".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string conditionText(const AnimatorController& c, const AnimatorCondition& cond) {
    // This text also appears for a known parameter of the wrong kind, since add() stores -1 in
    // both cases.
    if (cond.parameter < 0) return "(unknown parameter)";
    const std::string& name = c.parameters()[size_t(cond.parameter)].name;
    switch (cond.mode) {
    case ConditionMode::If:
        return name;
    case ConditionMode::IfNot:
        return "!" + name;
    case ConditionMode::Greater:
        return name + " > " + number(cond.threshold);
    case ConditionMode::Less:
        return name + " < " + number(cond.threshold);
    case ConditionMode::Equals:
        return name + " == " + number(cond.threshold);
    case ConditionMode::NotEqual:
        return name + " != " + number(cond.threshold);
    }
    return name;
}

// An exit time of 0.9 with a trigger named hit reads "exit time 0.9 and hit"; a transition with
// neither an exit time nor conditions reads "always".
std::string transitionText(const AnimatorController& c, const AnimatorTransition& t) {
    std::string out;
    if (t.hasExitTime()) out = "exit time " + number(t.exitTimeValue());
    for (const AnimatorCondition& cond : t.conditions())
        out += (out.empty() ? "" : " and ") + conditionText(c, cond);
    return out.empty() ? "always" : out;
}

} // namespace

std::string_view parameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Int:
        return "int";
    case ParameterType::Float:
        return "float";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// ---- transitions

AnimatorTransition& AnimatorTransition::add(ConditionMode mode, std::string_view parameter,
                                            double threshold) {
    int index = controller_->parameterIndex(parameter);
    if (index < 0) {
        logError("Animator controller \"" + controller_->name() + "\": condition on unknown parameter \"" +
                 std::string(parameter) + "\"; the transition will never be taken");
    } else if (!fits(mode, controller_->parameters()[size_t(index)].type)) {
        logError("Animator controller \"" + controller_->name() + "\": parameter \"" +
                 std::string(parameter) + "\" cannot be tested that way; the transition will never be taken");
        index = -1;
    }
    // A refused condition is kept with index -1, not dropped. Dropping it would let the transition
    // fire on its remaining conditions alone, or unconditionally if there were none;
    // Animator::holds() turns down the -1 instead.
    conditions_.push_back({mode, index, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenTrigger(std::string_view trigger) {
    int index = controller_->parameterIndex(trigger);
    // A bool passes with this warning, but taking the transition clears only real triggers, so the
    // bool stays true and can fire again. An unknown name is left for add() to report.
    if (index >= 0 && controller_->parameters()[size_t(index)].type != ParameterType::Trigger)
        logWarning("Animator controller \"" + controller_->name() + "\": \"" + std::string(trigger) +
                   "\" is not a trigger; tested as true instead");
    return add(ConditionMode::If, trigger, 0);
}
AnimatorTransition& AnimatorTransition::whenTrue(std::string_view b) { return add(ConditionMode::If, b, 0); }
AnimatorTransition& AnimatorTransition::whenFalse(std::string_view b) {
    return add(ConditionMode::IfNot, b, 0);
}
AnimatorTransition& AnimatorTransition::whenGreater(std::string_view p, double v) {
    return add(ConditionMode::Greater, p, v);
}
AnimatorTransition& AnimatorTransition::whenLess(std::string_view p, double v) {
    return add(ConditionMode::Less, p, v);
}
AnimatorTransition& AnimatorTransition::whenEquals(std::string_view p, double v) {
    return add(ConditionMode::Equals, p, v);
}
AnimatorTransition& AnimatorTransition::whenNotEqual(std::string_view p, double v) {
    return add(ConditionMode::NotEqual, p, v);
}

// Counted in lengths of the source state: 1 is one full length and 2.5 is two and a half, as the
// Animator's normalized time runs on past 1. A second call replaces the first, while conditions
// add up.
AnimatorTransition& AnimatorTransition::exitTime(float normalizedTime) {
    hasExitTime_ = true;
    exitTime_ = normalizedTime;
    return *this;
}

// Animator::holds() consults this for any-state transitions only; a state's own transition back to
// itself needs no permission.
AnimatorTransition& AnimatorTransition::canTransitionToSelf(bool allowed) {
    toSelf_ = allowed;
    return *this;
}

// ---- states and layers

std::string AnimatorState::typeNameOf(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free below, which also accepts the null
    // of a failed call. On failure the mangled name is used.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    // Only a leading "bb::" goes: "bb::Foo<bb::Bar>" becomes "Foo<bb::Bar>".
    if (name.rfind("bb::", 0) == 0) name.erase(0, 4);
    return name;
}

AnimatorState& AnimatorLayer::addState(std::string name, float length, float speed) {
    // The duplicate is still added, so its index and the returned reference work; findState()
    // stops at the first match.
    if (findState(name))
        logError("Animator layer \"" + name_ + "\": a second state named \"" + name +
                 "\"; Play and IsName will only see the first");
    // Written as a negation so that NaN is caught along with zero and negative lengths.
    // Animator::info() divides by the length.
    if (!(length > 0)) {
        logWarning("Animator state \"" + name + "\": length must be positive; 1 s is used");
        length = 1;
    }
    // The index is the count before insertion, so the third state gets 2. It must keep matching
    // the position in states_, because transitions and Animators look states up by it.
    return states_.emplace_back(std::move(name), index_, int(states_.size()), length, speed);
}

bool AnimatorLayer::owns(const AnimatorState& s, const char* what) const {
    // The index is checked against the size before it is used to look up an address. The address
    // decides: a state of another controller can have the same layer and index numbers, and a copy
    // of a state is refused too.
    bool mine =
        s.layer() == index_ && size_t(s.index()) < states_.size() && &states_[size_t(s.index())] == &s;
    if (!mine)
        logError("Animator layer \"" + name_ + "\": " + what + " \"" + s.name() +
                 "\" belongs to another layer");
    return mine;
}

void AnimatorLayer::setEntry(const AnimatorState& state) {
    // A refused state leaves the entry as it was.
    if (owns(state, "entry state")) entry_ = state.index();
}

AnimatorTransition& AnimatorLayer::addTransition(const AnimatorState& from, const AnimatorState& to) {
    // The refused transition goes into rejected_, so the caller can go on chaining conditions to
    // it. No state's list holds it, so chooseTransition() does not meet it.
    if (!owns(from, "source state") || !owns(to, "target state"))
        return rejected_.emplace_back(*controller_, from.index(), -1);
    return states_[size_t(from.index())].transitions_.emplace_back(*controller_, from.index(), to.index());
}

AnimatorTransition& AnimatorLayer::addAnyStateTransition(const AnimatorState& to) {
    // A source of -1 marks an any-state transition, which holds() relies on for its rule about
    // self transitions.
    if (!owns(to, "target state")) return rejected_.emplace_back(*controller_, -1, -1);
    return anyState_.emplace_back(*controller_, -1, to.index());
}

const AnimatorState* AnimatorLayer::findState(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

// ---- controller

void AnimatorController::addParameter(std::string name, ParameterType type, double defaultValue) {
    // The first declaration stands, with its type and default.
    if (parameterIndex(name) >= 0) {
        logError("Animator controller \"" + name_ + "\": parameter \"" + name + "\" declared twice");
        return;
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

void AnimatorController::addBool(std::string name, bool v) {
    addParameter(std::move(name), ParameterType::Bool, v);
}
void AnimatorController::addInt(std::string name, int v) {
    addParameter(std::move(name), ParameterType::Int, v);
}
void AnimatorController::addFloat(std::string name, float v) {
    addParameter(std::move(name), ParameterType::Float, v);
}
void AnimatorController::addTrigger(std::string name) {
    addParameter(std::move(name), ParameterType::Trigger, 0);
}

AnimatorLayer& AnimatorController::addLayer(std::string name) {
    // Layers and their transitions refer back to this controller to resolve parameter names, so it
    // must stay at one address once it has layers.
    return layers_.emplace_back(*this, std::move(name), int(layers_.size()));
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

std::string AnimatorController::describe() const {
    std::ostringstream out;
    out << "controller \"" << name_ << "\"\n";
    for (const AnimatorParameter& p : parameters_) {
        out << "  parameter " << p.name << ": " << parameterTypeName(p.type);
        // A trigger has no default to show: it starts unset.
        if (p.type != ParameterType::Trigger) out << " = " << number(p.defaultValue);
        out << "\n";
    }
    for (const AnimatorLayer& layer : layers_) {
        out << "  layer " << layer.index() << " \"" << layer.name() << "\"\n";
        // An index of -1 stands for no state and prints as "(none)".
        auto stateName = [&](int i) {
            return i < 0 ? std::string("(none)") : layer.states()[size_t(i)].name();
        };
        for (const AnimatorTransition& t : layer.anyStateTransitions())
            out << "    any state -> " << stateName(t.to()) << " when " << transitionText(*this, t) << "\n";
        for (const AnimatorState& s : layer.states()) {
            out << "    state " << s.name() << (s.index() == layer.entry() ? " (entry)" : "") << ", "
                << number(s.length()) << " s";
            // The speed is printed only when it differs from the usual 1.
            if (s.speed() != 1) out << ", speed " << number(s.speed());
            for (const StateBehaviourFactory& b : s.behaviours())
                out << ", " << b.typeName;
            out << "\n";
            for (const AnimatorTransition& t : s.transitions())
                out << "      -> " << stateName(t.to()) << " when " << transitionText(*this, t) << "\n";
        }
    }
    return out.str();
}

std::string AnimatorController::toMermaid() const {
    std::ostringstream out;
    out << "stateDiagram-v2\n";
    for (const AnimatorLayer& layer : layers_) {
        // Mermaid ids are global: prefix them with the layer.
        auto id = [&](int i) { return "L" + std::to_string(layer.index()) + "_" + std::to_string(i); };
        out << "  state \"" << layer.name() << "\" as L" << layer.index() << " {\n";
        // The third state of layer 1 gets the id L1_2. Its name is only the label after the colon,
        // so two layers may use the same state name.
        for (const AnimatorState& s : layer.states())
            out << "    " << id(s.index()) << " : " << s.name() << "\n";
        out << "    [*] --> " << id(layer.entry()) << "\n";
        // Transitions without a target are left out, since an arrow needs two ends; describe()
        // does list them.
        for (const AnimatorState& s : layer.states())
            for (const AnimatorTransition& t : s.transitions())
                if (t.to() >= 0)
                    out << "    " << id(s.index()) << " --> " << id(t.to()) << " : "
                        << transitionText(*this, t) << "\n";
        // "Any state" has no index, so it gets a node of its own, such as L0_any, and only when a
        // transition starts from it.
        if (!layer.anyStateTransitions().empty()) out << "    L" << layer.index() << "_any : any state\n";
        for (const AnimatorTransition& t : layer.anyStateTransitions())
            if (t.to() >= 0)
                out << "    L" << layer.index() << "_any --> " << id(t.to()) << " : "
                    << transitionText(*this, t) << "\n";
        out << "  }\n";
    }
    return out.str();
}

} // namespace bb
