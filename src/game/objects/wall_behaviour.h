#pragma once
// The ceiling wall: a ball jumping into its underside is knocked back down.
#include "engine/scene/component.h"

namespace bb {

class WallBehaviour : public Behaviour {
public:
    /// World y of the bottom of the wall's box collider, read on the first frame.
    float minY = 0;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace bb
