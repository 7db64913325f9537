#pragma once
// Rings the ball jumps through: the sliding ring with a gap and the spinning ring.
#include "engine/scene/component.h"

namespace bb {

class RingBehaviour : public Behaviour {
public:
    bool moving = false;
    /// Radians of phase of the slide.
    float offset = 0;
    bool cleared = false;
};

class RingRotateBehaviour : public Behaviour {
public:
    /// Degrees per second.
    float rotateSpeed = 0;
    /// Starting yaw, degrees.
    float offset = 0;
    bool cleared = false;
};

} // namespace bb
