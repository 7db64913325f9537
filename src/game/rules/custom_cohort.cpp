/*
 * Maps a cohort name to feature switches and to the level pack to load. The exact comparisons go
 * through isNamed, which is false for an absent cohort, while isLevelGCohort tests only the
 * prefix. levelPackName builds on these tests and returns the cohort's own name only after
 * isSafeResourceName accepts it.
 */
#include "game/rules/custom_cohort.h"

#include <array>

#include "engine/log/log.h"

namespace bb {

namespace {

// Indexed by the numeric value of CustomCohortType, so the order must match the enum and a new
// value needs its name at the same position.
constexpr std::array<std::string_view, 9> kTypeNames = {
    "AdditionSkins01",           "AdditionSkins02",           "AdditionSkinsLuxury",
    "LevelCompleteBonusCoinsX2", "LevelCompleteBonusCoinsX3", "LevelCompleteBonusCoinsX4",
    "WheelOfFortune",            "RotateTreeLog",             "InfiniteLastPoke",
};

bool isNamed(const Cohort& cohort, std::string_view name) { return cohort && *cohort == name; }

bool isAsciiWordChar(char c) {
    // Explicit ranges keep the result independent of the locale, unlike isalnum.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

// A value outside the table makes at() throw std::out_of_range.
std::string_view cohortTypeName(CustomCohortType type) { return kTypeNames.at(static_cast<size_t>(type)); }

bool CustomCohort::CheckCohort(CustomCohortType type, const Cohort& cohort) {
    return isNamed(cohort, cohortTypeName(type));
}

int CustomCohort::GetLevelFinishCoinBonusRatio(const Cohort& cohort) {
    if (CheckCohort(CustomCohortType::LevelCompleteBonusCoinsX2, cohort)) return 2;
    if (CheckCohort(CustomCohortType::LevelCompleteBonusCoinsX3, cohort)) return 3;
    if (CheckCohort(CustomCohortType::LevelCompleteBonusCoinsX4, cohort)) return 4;
    return 0;
}

bool CustomCohort::IsInfiniteBonusBlockEnabled(const Cohort& cohort) {
    return CheckCohort(CustomCohortType::InfiniteLastPoke, cohort);
}

// Being a prefix test, this also accepts "LevelG1EdgyTower" and a bare "LevelG".
bool isLevelGCohort(const Cohort& cohort) { return cohort && cohort->starts_with("LevelG"); }
bool isEdgyTowerCohort(const Cohort& cohort) { return isNamed(cohort, "LevelG1EdgyTower"); }
bool isNewLevelsCohort(const Cohort& cohort) { return isNamed(cohort, "NewLevels"); }
bool isSpreadOutLevelsCohort(const Cohort& cohort) { return isNamed(cohort, "SpreadOutLevels"); }
bool isBonusLevelFromPokeCohort(const Cohort& cohort) { return isNamed(cohort, "BonusLevelFromPoke"); }

bool isSafeResourceName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isAsciiWordChar(c)) return false;
    return true;
}

std::optional<std::string> levelPackName(const Cohort& cohort) {
    if (!isLevelGCohort(cohort)) return std::nullopt;
    // Must come before the name itself is returned, or this cohort would ask for a pack called
    // "LevelG1EdgyTower".
    if (isEdgyTowerCohort(cohort)) return std::string("LevelG1");
    // The name comes from the publisher's servers; it must not be able to reach outside the packs.
    if (!isSafeResourceName(*cohort)) {
        // A copy is edited, so only the logged text changes. Where char is signed, bytes above
        // 0x7f compare below 0x20 and become '?' as well.
        std::string shown = *cohort;
        for (char& c : shown)
            if (c < 0x20 || c == 0x7f) c = '?'; // keep the log line one line
        logWarning("cohort name is not a usable level pack name, loading none: \"" + shown + "\"");
        return std::nullopt;
    }
    return *cohort;
}

} // namespace bb
