#pragma once
// The side-to-side mover that carries moving blocks: it sweeps 4 units either side of `xOffset`
// with a period of pi seconds. The builder sets its band and phase.
#include "engine/scene/component.h"

namespace bb {

class MoveBlock : public Behaviour {
public:
    /// Seconds of phase; reset to 0 when the ball starts inside the band.
    float offset = 0;
    /// Centre x of the motion.
    float xOffset = 0;
    /// The band of ball heights the mover covers.
    float startY = 0, endY = 0;
    /// Game time of the first frame, seconds.
    float startTime = 0;

    /// The mover's x `elapsed` seconds after its first frame.
    static float xAt(float xOffset, float elapsed, float offset);

    void Start() override;
    void Update() override;
};

} // namespace bb
