#pragma once
// The second-chance button of the failed screen: a ring runs down over 2.5 s; if the player
// has not taken the offer by then, the level restarts by itself.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class Image;

class ContinueButton : public Behaviour {
  public:
    static constexpr float kCountdown = 2.5f; // seconds
    /// Game time when the button first appeared.
    double startTime = 0;
    /// Radial fill that empties with the countdown.
    Ref<Image> timer;

    void Start() override;
    void Update() override;
    /// The button was tapped: it goes (so the countdown cannot restart the level) and the
    /// second-chance video is asked for.
    void Take();
};

} // namespace bb
