#pragma once
// Wheels (plain, oval, tricky) turn; the ball rides one it has poked.
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace bb {

class RotateBehaviour : public Behaviour {
public:
    /// Degrees per second, or radians per second of rocking for a tricky wheel.
    float speed = 30;
    bool tricky = false;
    bool chanceItem = false;
    Vec3 axis{0, 0, 1};

    /// A tricky wheel's angle about z at game time `t` seconds: it rocks 35 degrees either way.
    static float rockAngle(float t, float speed);

    void Update() override;
};

} // namespace bb
