#pragma once
// The ball's short looks, played by states of its graph: the stick running out and in, a glow
// that flares on a bull's-eye and at the launch, and the body's squash and stretch as the
// stick lets go.
#include "engine/anim/state_behaviour.h"
#include "engine/math/color.h"

namespace bb {

/// Name of the body's glow shell, which the flashes light.
inline constexpr const char* kFlashName = "flash";

/// Lights the body's glow in `color`, growing to `growth` times its size while it fades out
/// over the state.
class FlashLook : public StateBehaviour {
public:
    Color color;
    float growth;
    FlashLook(Color c, float g) : color(c), growth(g) {}
    void OnStateEnter(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// Runs the stick (`beak`) out to `reach` of its full length, at most one full length per
/// `seconds`: it snaps out when it shoots and draws in while the ball flies.
class StickReachLook : public StateBehaviour {
public:
    float reach, seconds;
    StickReachLook(float r, float s) : reach(r), seconds(s) {}
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// Stretch of the body along its axis, `t` seconds into the wobble: a damped spring that
/// starts long and settles at 1.
float squashStretch(float t);

/// Squashes and stretches the body over the state, keeping its volume; the human rigs have
/// their own animation.
class SquashLook : public StateBehaviour {
public:
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

} // namespace bb
