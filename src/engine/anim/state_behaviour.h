#pragma once
// Behaviours attached to states of an animation state machine, and what they are told about
// the state they run in.
#include <string>
#include <string_view>

namespace bb {

class Animator;

/// A snapshot of one layer's current state.
struct AnimatorStateInfo {
    std::string name;         ///< the state's name; empty before the layer has started
    float normalizedTime = 0; ///< seconds in the state / length; goes on past 1
    float length = 1;         ///< seconds that make one unit of normalised time
    float speed = 1;          ///< the state's own speed factor

    bool isName(std::string_view n) const { return name == n; }
};

/// Code that runs while its state is current. Each Animator has its own instances, so fields
/// hold per-object state; Animator::getBehaviour<T>() reaches them from outside.
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    /// The state has just become current on `layerIndex`.
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    /// Once per machine update while the state is current, before its transitions are
    /// evaluated: where a behaviour turns input into parameters, so that a tap moves the machine
    /// in the frame it arrives.
    virtual void OnStateInput(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    /// Once per machine update while the state is current, after transitions were evaluated.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    /// A transition (or Animator::play) is leaving the state.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
};

} // namespace bb
