#pragma once
// The side-to-side mover that carries moving blocks. The builder sets its band and phase;
// the sliding itself is added with the obstacles' run-time behaviour.
#include "engine/scene/component.h"

namespace bb {

class MoveBlock : public Behaviour {
public:
    /// Seconds of phase.
    float offset = 0;
    /// Centre x of the motion.
    float xOffset = 0;
    /// The band of ball heights the mover covers.
    float startY = 0, endY = 0;
    float startTime = 0;
};

} // namespace bb
