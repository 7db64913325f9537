#pragma once
// Points, combo and the grade words. Points scale with the level; consecutive well-timed taps
// build a combo that multiplies the timing points.
#include <optional>
#include <string>
#include <string_view>

namespace bb {

/// Worth of one plain scoring event on `level` (counted from 0): 10 on the first level.
int levelBaseValue(int level);
/// Points of `getPoints` (surface spots and rings): base value times `mult`.
int getPointsValue(int level, int mult);
/// Points of `getPokePoints` (timing): the integer part of base value times `mult`.
int getPokePointsValue(int level, float mult);

/// Multiplier a "good", "great" or "perfect" spot gives; none for any other tag.
std::optional<int> spotMultiplier(std::string_view tag);

/// The timing score of one landing: the combo after it and the multiplier of its timing points
/// (none when the tap earns none).
struct TimingScore {
    int combo = 0;
    std::optional<float> pokeMultiplier;
};
/// Grows the combo on accuracy 2 or more, resets it on 1 or 0.
TimingScore scoreTiming(int combo, int accuracy);

/// Key of the grade word in the text tables: "good", "great", "perfect" or "insane".
std::string_view gradeKey(int accuracy);
/// " x" and the combo after a "perfect" or "insane" word when the combo is at least 2, else "".
std::string gradeSuffix(int accuracy, int combo);
/// The grade word as the HUD shows it, in `language` ("Perfect x3").
std::string gradeText(int accuracy, int combo, std::string_view language);
/// The floating text of a score event: "+" and the points.
std::string pointsText(int points);
/// What the score counter shows `normalizedTime` into its state: it counts from `start` up to
/// `score` over the first third.
int countUpValue(int start, int score, float normalizedTime);

} // namespace bb
