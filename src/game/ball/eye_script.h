#pragma once
// Blinking eyes: a rest, then the blink frames one after another; a bounce squints at once.
#include <vector>

#include "engine/scene/component.h"

namespace bb {

class EyeScript : public Behaviour {
public:
    /// Number of frames of one blink (sprites until the renderer's sprites exist).
    int frames = 5;
    /// Frame shown on both eyes now.
    int shownFrame() const { return index_ < frames ? index_ : frames - 1; }
    void Start() override;
    void Bounce();

private:
    Routine blink(bool squint);
    int index_ = 0;
    float rest_ = 0;
    RoutineId routine_{};
};

} // namespace bb
