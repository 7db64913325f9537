/*
 * Maps a progress fraction to an eased one. evaluate clamps the input first, so the helpers above
 * it may assume 0..1, then picks the formula for the curve. Several out-curves are the in-curve
 * turned round, 1 - in(1 - t), and the in-out curves other than sine join two half-size copies at
 * 0.5. ease stretches the result over a value range. Nothing here keeps state, so calls may come
 * in any order.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <iterator>

#include "engine/math/mathf.h"

namespace bb {
namespace {

// Penner's overshoot for the back curves (about 10 %), and its in-out variant.
constexpr float kBack = 1.70158f;
// inOut halves its curve, so this larger constant dips to about -0.2 and leaves about 10 % after
// halving.
constexpr float kBackInOut = kBack * 1.525f;
// Period of the elastic curves as a fraction of the duration.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Joins four parabolas of one steepness, whose added constants are the low points of the later
// arcs. As k equals d * d, neighbouring arcs meet at 1: at t = 1 / d the first gives 1, and the
// second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float outBounce(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float inElastic(float t, float period) {
    // The formula alone would leave a remainder of up to 2^-10 at t = 0, so both ends are returned
    // outright.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // A shift of a quarter period puts the sine at -1 when t is 1, which makes the curve end on 1.
    float s = period / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period));
}

float outElastic(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// Runs the in-curve on the first half and its mirror on the second.
template <class In> float inOut(float t, In in) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float inPower(float t, int n) { return power(t, n); }
float outPower(float t, int n) { return 1 - power(1 - t, n); }
float inOutPower(float t, int n) { return t < 0.5f ? power(2 * t, n) / 2 : 1 - power(2 - 2 * t, n) / 2; }

// Without the test for 0 the curve would start at 2^-10, about 0.001, instead of 0.
float inExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(1 - t * t); }
// Below 0 until t reaches s / (s + 1), about 0.63 for kBack; this is the pull backward before the
// rise.
float inBack(float t, float s) { return t * t * ((s + 1) * t - s); }

} // namespace

float evaluate(Ease e, float t) {
    t = clamp01(t);
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return inPower(t, 2);
    case Ease::OutQuad:
        return outPower(t, 2);
    case Ease::InOutQuad:
        return inOutPower(t, 2);
    case Ease::InCubic:
        return inPower(t, 3);
    case Ease::OutCubic:
        return outPower(t, 3);
    case Ease::InOutCubic:
        return inOutPower(t, 3);
    case Ease::InQuart:
        return inPower(t, 4);
    case Ease::OutQuart:
        return outPower(t, 4);
    case Ease::InOutQuart:
        return inOutPower(t, 4);
    case Ease::InQuint:
        return inPower(t, 5);
    case Ease::OutQuint:
        return outPower(t, 5);
    case Ease::InOutQuint:
        return inOutPower(t, 5);
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return 1 - inExpo(1 - t);
    case Ease::InOutExpo:
        return inOut(t, inExpo);
    case Ease::InCirc:
        return inCirc(t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return inOut(t, inCirc);
    case Ease::InBack:
        return inBack(t, kBack);
    case Ease::OutBack:
        return 1 - inBack(1 - t, kBack);
    case Ease::InOutBack:
        return inOut(t, [](float u) { return inBack(u, kBackInOut); });
    case Ease::InElastic:
        return inElastic(t, kElasticPeriod);
    case Ease::OutElastic:
        return outElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
        return inOut(t, [](float u) { return inElastic(u, kElasticPeriodInOut); });
    case Ease::InBounce:
        return 1 - outBounce(1 - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOut(t, [](float u) { return 1 - outBounce(1 - u); });
    }
    return t;
}

float ease(Ease e, float start, float end, float elapsed, float duration) {
    if (duration <= 0) return end;
    // InQuad from 10 to 20 after 1 of 2 seconds gives 10 + 10 * 0.25 = 12.5.
    return start + (end - start) * evaluate(e, elapsed / duration);
}

std::string_view easeName(Ease e) {
    static constexpr std::string_view names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    // Checks the count only; the names must also stand in enum order, because the enum value is
    // the index.
    static_assert(std::size(names) == size_t(Ease::InOutBounce) + 1, "one name per curve");
    return names[int(e)];
}

} // namespace bb
