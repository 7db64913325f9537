#pragma once
// Animation state machines built in code: parameters, layers, states and transitions.
//
//   auto c = std::make_shared<AnimatorController>("ball");
//   c->addTrigger("extend");
//   c->addBool("poke");
//   AnimatorLayer& stick = c->addLayer("stick");
//   AnimatorState& retracted = stick.addState("retracted");   // the first state is the entry
//   retracted.addBehaviour<BallDefault>();
//   AnimatorState& extended = stick.addState("extended");
//   stick.addTransition(retracted, extended).whenTrigger("extend");
//   stick.addAnyStateTransition(dead).whenTrue("dead");
//
// Parameters are declared before the conditions that name them. A controller is a definition:
// any number of Animators may share it, each with its own parameter values and behaviours.
// How a machine runs is written at the top of animator.h.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/anim/state_behaviour.h"

namespace bb {

class AnimatorController;

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    double defaultValue = 0; ///< bools and triggers 0 or 1; ints are exact
};

enum class ConditionMode {
    If,       ///< bool true, or trigger set
    IfNot,    ///< bool false
    Greater,  ///< int or float above the threshold
    Less,     ///< int or float below the threshold
    Equals,   ///< int or float equal to the threshold
    NotEqual, ///< int or float not equal to the threshold
};

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    int parameter = -1; ///< index into the controller's parameters; -1 never holds
    double threshold = 0;
};

/// A transition from one state (or from any state) to another, taken when its exit time has
/// been reached and all of its conditions hold. Transitions are instantaneous.
class AnimatorTransition {
  public:
    AnimatorTransition(const AnimatorController& controller, int from, int to)
        : controller_(&controller), from_(from), to_(to) {}

    /// Holds while the trigger is set; taking the transition clears it.
    AnimatorTransition& whenTrigger(std::string_view trigger);
    AnimatorTransition& whenTrue(std::string_view boolean);
    AnimatorTransition& whenFalse(std::string_view boolean);
    /// Int or float comparisons.
    AnimatorTransition& whenGreater(std::string_view parameter, double value);
    AnimatorTransition& whenLess(std::string_view parameter, double value);
    AnimatorTransition& whenEquals(std::string_view parameter, double value);
    AnimatorTransition& whenNotEqual(std::string_view parameter, double value);
    /// Holds once the source state's normalised time has reached `normalizedTime`.
    AnimatorTransition& exitTime(float normalizedTime);
    /// Any-state transitions only: whether the target state may restart itself (default false).
    AnimatorTransition& canTransitionToSelf(bool allowed);

    int from() const { return from_; } ///< source state index; -1 for any state
    int to() const { return to_; }
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }
    bool hasExitTime() const { return hasExitTime_; }
    float exitTimeValue() const { return exitTime_; }
    bool allowsSelf() const { return toSelf_; }

  private:
    AnimatorTransition& add(ConditionMode mode, std::string_view parameter, double threshold);

    const AnimatorController* controller_;
    int from_, to_;
    std::vector<AnimatorCondition> conditions_;
    bool hasExitTime_ = false;
    float exitTime_ = 0;
    bool toSelf_ = false;
};

/// Makes one instance of a state behaviour for each Animator.
struct StateBehaviourFactory {
    std::string typeName;
    std::function<std::unique_ptr<StateBehaviour>()> make;
};

class AnimatorState {
  public:
    AnimatorState(std::string name, int layer, int index, float length, float speed)
        : name_(std::move(name)), layer_(layer), index_(index), length_(length), speed_(speed) {}

    /// Attaches a behaviour of type T; each Animator builds its own from copies of `args`.
    template <class T, class... Args> AnimatorState& addBehaviour(Args... args) {
        static_assert(std::is_base_of_v<StateBehaviour, T>);
        behaviours_.push_back({typeNameOf(typeid(T).name()),
                               [args...] { return std::unique_ptr<StateBehaviour>(new T(args...)); }});
        return *this;
    }

    const std::string& name() const { return name_; }
    int layer() const { return layer_; }
    int index() const { return index_; }
    float length() const { return length_; } ///< seconds per unit of normalised time
    float speed() const { return speed_; }
    const std::vector<StateBehaviourFactory>& behaviours() const { return behaviours_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

  private:
    friend class AnimatorLayer;
    static std::string typeNameOf(const char* mangled);

    std::string name_;
    int layer_, index_;
    float length_, speed_;
    std::vector<StateBehaviourFactory> behaviours_;
    std::deque<AnimatorTransition> transitions_;
};

/// One layer: its own current state, entered at its entry state.
class AnimatorLayer {
  public:
    AnimatorLayer(AnimatorController& controller, std::string name, int index)
        : controller_(&controller), name_(std::move(name)), index_(index) {}

    /// `length` seconds make one unit of normalised time; `speed` scales how fast it runs.
    AnimatorState& addState(std::string name, float length = 1, float speed = 1);
    /// The state the layer starts in; the first state added unless set.
    void setEntry(const AnimatorState& state);
    AnimatorTransition& addTransition(const AnimatorState& from, const AnimatorState& to);
    AnimatorTransition& addAnyStateTransition(const AnimatorState& to);

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    int entry() const { return entry_; }
    const AnimatorState* findState(std::string_view name) const;
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

  private:
    bool owns(const AnimatorState& s, const char* what) const;

    AnimatorController* controller_;
    std::string name_;
    int index_;
    int entry_ = 0;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> anyState_;
    std::deque<AnimatorTransition> rejected_; // made from foreign states; never evaluated
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name = "") : name_(std::move(name)) {}
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    void addBool(std::string name, bool defaultValue = false);
    void addInt(std::string name, int defaultValue = 0);
    void addFloat(std::string name, float defaultValue = 0);
    void addTrigger(std::string name);
    AnimatorLayer& addLayer(std::string name);

    const std::string& name() const { return name_; }
    /// Index of the named parameter, or -1.
    int parameterIndex(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorLayer>& layers() const { return layers_; }

    /// The machine as indented text: parameters, then per layer its states (with their
    /// behaviours) and transitions, in evaluation order.
    std::string describe() const;
    /// The same graph as a Mermaid state diagram, for the docs.
    std::string toMermaid() const;

  private:
    void addParameter(std::string name, ParameterType type, double defaultValue);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_;
};

/// "trigger", "bool", "int", "float".
std::string_view parameterTypeName(ParameterType type);

} // namespace bb
