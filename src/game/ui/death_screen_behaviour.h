#pragma once
// A tap target that restarts the level. The failed screen routes its taps through its own
// handler first (a tap during the fade-in or the fireworks does nothing).
#include <functional>

#include "engine/ui/pointer_handler.h"

namespace bb {

class DeathScreenBehaviour : public PointerHandler {
  public:
    /// What a tap does; empty: the controller's `retry`.
    std::function<void()> tapped;
    void onPointerDown() override;
};

} // namespace bb
