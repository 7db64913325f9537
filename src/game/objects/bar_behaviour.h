#pragma once
// The level's progress: how far the ball has climbed toward the goal. The HUD draws the bar; this
// behaviour keeps its fill image (on the same object, when there is one) up to date.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class Image;

class BarBehaviour : public Behaviour {
public:
    /// The fill image, taken from the same object when the behaviour wakes; may be absent.
    Ref<Image> image;
    /// The latest fill fraction, 0 to 1.
    float fill = 0;

    /// (ballY - 0.5) / (goalY - 0.5) clamped to [0, 1]; a goal at 0.5 or lower reads full
    /// once the ball is at it.
    static float fillFraction(float ballY, float goalY);

    void Awake() override;
    void Update() override;
};

} // namespace bb
