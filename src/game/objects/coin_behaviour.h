#pragma once
// A coin in front of the structure: it spins, may swing from side to side, and is collected once
// by the ball's touch, adding its worth to the level's running total.
#include <gmpxx.h>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace bb {

class CoinBehaviour : public Behaviour {
public:
    bool moving = false;
    /// Seconds of phase of the swing.
    float offset = 0;
    /// What collecting the coin adds to GameData::data.levelCoins; on its first frame it becomes
    /// the worth of one coin of the level's reward tier.
    mpz_class value = 0;
    /// Centre x of the swing, taken on the first frame.
    float startX = 0;
    /// Orientation on the first frame, Euler degrees.
    Vec3 startRotation;
    /// Spin about the coin's own axes, degrees per second; (0, 0, 0) becomes (0, 300, 0).
    Vec3 rotationSpeed;

    /// The swing's x at game time `t` seconds: 3 units either side, a period of pi seconds.
    static float swingX(float startX, float t, float offset);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void collect();
};

} // namespace bb
