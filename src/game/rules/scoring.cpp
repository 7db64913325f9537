/*
 * Turns the outcome of a landing into points, a combo and HUD text, through functions that keep no
 * state: the caller holds the combo and passes it back in. Both points functions start from
 * levelBaseValue and multiply before they saturate, so a product too big for an int is held at the
 * limit and does not wrap.
 */
#include "game/rules/scoring.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "game/rules/my_constants.h"
#include "game/rules/tags.h"

namespace bb {

// Held at the int's limits: the largest level counters would overflow the products.
int levelBaseValue(int level) { return saturatingInt(10.0 * level + 10); }

int getPointsValue(int level, int mult) { return saturatingInt(double(levelBaseValue(level)) * mult); }

// Here the product is rounded to float before its integer part is taken; level 2 with 0.5 gives 30
// * 0.5 = 15.
int getPokePointsValue(int level, float mult) { return saturatingInt(double(float(levelBaseValue(level)) * mult)); }

std::optional<int> spotMultiplier(std::string_view tag) {
    if (tag == tags::perfect) return 10;
    if (tag == tags::great) return 3;
    if (tag == tags::good) return 1;
    return std::nullopt;
}

// The multiplier is the combo after this landing: combo 2 with accuracy 2 gives combo 3 and
// multiplier 3, or 30 points on level 0.
TimingScore scoreTiming(int combo, int accuracy) {
    if (accuracy >= 2) return {combo + 1, float(combo + 1)};
    if (accuracy == 1) return {0, 0.5f};
    return {0, std::nullopt};
}

std::string_view gradeKey(int accuracy) {
    switch (accuracy) {
    case 0: return "good";
    case 1: return "great";
    case 3: return "insane";
    default: return "perfect";
    }
}

std::string gradeSuffix(int accuracy, int combo) {
    if (accuracy == 0 || accuracy == 1 || combo < 2) return "";
    return " x" + std::to_string(combo);
}

std::string gradeText(int accuracy, int combo, std::string_view language) {
    return std::string(MyConstants::i18n(gradeKey(accuracy), language)) + gradeSuffix(accuracy, combo);
}

std::string pointsText(int points) { return "+" + std::to_string(points); }

int countUpValue(int start, int score, float normalizedTime) {
    // Counting from 100 to 160, a time of 0.25 gives t = 0.75 and shows 145. The subtraction below
    // is done in double so that it cannot overflow an int.
    float t = std::clamp(3 * normalizedTime, 0.0f, 1.0f);
    return int(double(start) + double(t) * (double(score) - double(start)));
}

} // namespace bb
