#pragma once
// Blinking eyes: a rest, then the blink frames one after another; a bounce squints at once.
// A frame is how open the lids are.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class EyeScript : public Behaviour {
public:
    /// Openness of the eyes per blink frame (1 open, 0 shut); the blink plays them in order.
    std::vector<float> frames = {1, 0.55f, 0.1f, 0.55f, 1};
    Ref<Transform> leftEye, rightEye;
    /// The eyes stay on this (the body) without rolling with it.
    Ref<Transform> follow;
    /// The stick's bending joint: the face leans with the bend, as the body does while aiming,
    /// and comes upright again as the stick straightens.
    Ref<Transform> bendJoint;
    /// Share of the bend the face takes: enough to read as a tilt, not so much that the eyes
    /// roll under the body.
    float lean = 0.5f;

    /// Frame shown on both eyes now.
    int shownFrame() const { return index_ < int(frames.size()) ? index_ : int(frames.size()) - 1; }
    void Start() override;
    void LateUpdate() override;
    void Bounce();

private:
    Routine blink(bool squint);
    int index_ = 0;
    float rest_ = 0;
    RoutineId routine_{};
};

} // namespace bb
