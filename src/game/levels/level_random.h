#pragma once
// The seedable random draws of level building. Until the engine's generator is merged this is
// a small local one with the same operations; the ranges follow the engine's conventions.
#include <random>

namespace bb {

class LevelRandom {
public:
    explicit LevelRandom(int seed = 0) { setSeed(seed); }
    void setSeed(int seed) { gen_.seed(std::mt19937::result_type(seed)); }
    /// Uniform integer in [min, max); `min` when `max <= min`.
    int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    /// Uniform float in [min, max], both ends included.
    float range(float min, float max) { return min + (max - min) * value(); }
    /// Uniform float in [0, 1], both ends included.
    float value() { return float(gen_() >> 8) / float((1u << 24) - 1); }

private:
    std::mt19937 gen_;
};

/// The one generator the game draws from; the controller seeds it with level x 1234.
LevelRandom& levelRandom();

} // namespace bb
