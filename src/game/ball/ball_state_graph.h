#pragma once
// The ball's state graph, layer by layer (drawn in docs/state-graphs.md):
//   0 "stick":  retracted -> extended -> flick -> retracted, plus dead and falling
//   1 "body":   still <-> jump, plus win and ended
//   2 "fx":     idle <-> wobble
//   3 "flash":  none, greatFlash, doneFlash
//   4 "meadow": bloom
// Its names are in ball_keys.h.
#include <memory>

#include "engine/anim/animator_controller.h"

namespace bb {

/// The ball's machine, shared by every ball: parameters, layers, states and transitions.
std::shared_ptr<const AnimatorController> ballController();

} // namespace bb
