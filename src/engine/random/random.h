#pragma once
// One seedable generator (xoshiro128**). Everything it returns is built from integer steps,
// multiplications and square roots only, so a seed gives the same values on every platform.
#include <array>
#include <cstdint>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace bb {

class Random {
public:
    /// The whole generator state; save it to resume the same sequence later.
    struct State {
        std::array<std::uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    /// Starts as if `setSeed(seed)` had been called.
    explicit Random(int seed = 0) { setSeed(seed); }

    /// Restarts the sequence; equal seeds give equal sequences.
    void setSeed(int seed);
    State state() const { return state_; }
    /// Resumes from a saved state. The all-zero state (which would only give zeros) is taken as seed 0.
    void setState(State s);

    /// Uniform integer in [min, max); `min` when `max <= min`.
    int range(int min, int max);
    /// Uniform float in [min, max], both ends included (also when `max < min`).
    float range(float min, float max);
    /// Uniform float in [0, 1], both ends included.
    float value();
    /// Uniform point inside the unit ball (length <= 1).
    Vec3 insideUnitSphere();
    /// Uniform direction (length 1).
    Vec3 onUnitSphere();
    /// Uniform point inside the unit disc (length <= 1).
    Vec2 insideUnitCircle();
    /// Uniformly distributed rotation.
    Quat rotation();

    /// Next raw 32-bit output.
    std::uint32_t nextU32();

private:
    float signedUnit(); // uniform in [-1, 1]
    State state_;
};

} // namespace bb
