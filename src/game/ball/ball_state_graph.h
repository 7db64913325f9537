#pragma once
// The ball's state graph, layer by layer (drawn in docs/state-graphs.md):
//   0 "stick":  retracted -> extended -> flick -> retracted, plus dead and falling
//   1 "body":   still <-> jump, plus win and ended
//   2 "fx":     idle <-> wobble
//   3 "meadow": bloom
#include <memory>

#include "engine/anim/animator_controller.h"

namespace bb {

namespace ball_layer {
inline constexpr int Stick = 0;
inline constexpr int Body = 1;
inline constexpr int Fx = 2;
inline constexpr int Meadow = 3;
} // namespace ball_layer

/// The ball's machine, shared by every ball: parameters, layers, states and transitions.
std::shared_ptr<const AnimatorController> ballController();

} // namespace bb
