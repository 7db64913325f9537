#pragma once
// Loudness figures of a clip, so synthesised sound can be checked without ears: how loud it is,
// whether it clips, and whether it ever falls silent.
#include <memory>

namespace bb {

struct AudioClip;

struct AudioLevels {
    float peak = 0;        ///< largest absolute sample, 0..1 and beyond when clipping
    float rms = 0;         ///< root mean square over the whole clip
    float quietestRms = 0; ///< root mean square of the quietest window
    int clippedSamples = 0; ///< samples at or beyond full scale
};

/// The figures of `clip`, its quietest stretch judged over windows of `windowSeconds`.
AudioLevels measureLevels(const AudioClip& clip, float windowSeconds = 0.5f);

/// Decibels relative to full scale of a linear level (-120 for silence).
float toDecibels(float level);

/// The first `seconds` of `clip`, starting over at its end as a looping source does.
std::shared_ptr<AudioClip> loopedExcerpt(const AudioClip& clip, float seconds);

} // namespace bb
