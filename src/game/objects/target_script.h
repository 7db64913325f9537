#pragma once
// The bull's-eye's pull: a moving ball that comes within 8 units of a target is drawn sideways
// toward the target's centre, 0.02 units a frame, so a near miss still finds the rings.
#include "engine/scene/component.h"

namespace bb {

class TargetScript : public Behaviour {
  public:
    static constexpr float kReach = 8;     ///< straight-line distance, units
    static constexpr float kStep = 0.02f;  ///< units a frame toward the target's x

    void Update() override;
};

} // namespace bb
