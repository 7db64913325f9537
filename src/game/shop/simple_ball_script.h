#pragma once
// The plain ball as a preview: on its first frame it paints its renderer with the plain ball's
// stripe in the colours of the level being played (or of the developer's override).
#include "engine/scene/component.h"

namespace bb {

class SimpleBallScript : public Behaviour {
public:
    void Start() override;
};

} // namespace bb
