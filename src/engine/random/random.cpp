#include "engine/random/random.h"

#include <cmath>

namespace bb {

namespace {

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix64 spreads a small seed over the whole state; its outputs are never all zero in practice.
std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr float kUnitScale = 1.0f / 16777215.0f; // 24-bit integers map exactly onto [0, 1]

} // namespace

void Random::setSeed(int seed) {
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    std::uint64_t a = splitMix64(x), b = splitMix64(x);
    state_.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                    static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
}

void Random::setState(State s) {
    if (s == State{}) {
        setSeed(0);
        return;
    }
    state_ = s;
}

std::uint32_t Random::nextU32() {
    auto& s = state_.words;
    const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: unbiased, and exact for the full int span.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = static_cast<std::uint64_t>(nextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(nextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::value() { return static_cast<float>(nextU32() >> 8) * kUnitScale; }

float Random::range(float min, float max) {
    const float t = value();
    // Written so that t == 1 gives exactly `max` (min + (max - min) * 1 can round away from it).
    return t >= 1.0f ? max : min + (max - min) * t;
}

float Random::signedUnit() { return value() * 2.0f - 1.0f; }

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{signedUnit(), signedUnit(), signedUnit()};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p{signedUnit(), signedUnit(), signedUnit()};
        const float sq = p.sqrMagnitude();
        // Very short points are dropped: their direction is dominated by rounding.
        if (sq <= 1.0f && sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{signedUnit(), signedUnit()};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Quat Random::rotation() {
    // A uniform point on the 4D unit sphere is a uniform rotation.
    for (;;) {
        Quat q{signedUnit(), signedUnit(), signedUnit(), signedUnit()};
        const float sq = dot(q, q);
        if (sq <= 1.0f && sq > 1e-6f) {
            const float inv = 1.0f / std::sqrt(sq);
            return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
        }
    }
}

} // namespace bb
