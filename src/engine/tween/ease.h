#pragma once
// Easing curves in Robert Penner's forms: f(0) = 0 and f(1) = 1, overshooting in between for
// back and elastic curves.
#include <string_view>

namespace bb {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction for `t` in 0..1 (values outside are clamped).
float evaluate(Ease ease, float t);

/// Penner's four-argument form: the value between `start` and `end` after `elapsed` of
/// `duration` seconds (a duration of 0 gives `end`).
float ease(Ease e, float start, float end, float elapsed, float duration);

/// "OutBack", "InOutQuad", ...; for logs and graph text.
std::string_view easeName(Ease ease);

} // namespace bb
