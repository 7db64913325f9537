#pragma once
// The boss banner's word ("Boss Level!", "Tricky Level!" or "Last Poke") and its shimmer; a
// tricky level's word also runs through the rainbow.
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace bb {

class BossTextBehaviour : public Behaviour {
  public:
    bool isTricky = false;
    bool isLastPoke = false;

    void Start() override;
    void Update() override;
};

/// The rainbow colour at `time` seconds: hue (time x 0.5) mod 1 at full saturation and value,
/// in 8-bit channels rounded half to even.
Color trickyColor(double time);

} // namespace bb
