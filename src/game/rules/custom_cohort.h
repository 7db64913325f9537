#pragma once
// Feature switches by the player's test-group (cohort) name. Every comparison is exact and
// case-sensitive; a player in no cohort, or in one the game does not know, gets the standard game.
#include <optional>
#include <string>
#include <string_view>

namespace bb {

/// The player's cohort name as the publisher services report it; empty when there is none.
using Cohort = std::optional<std::string>;

enum class CustomCohortType {
    AdditionSkins01 = 0,
    AdditionSkins02 = 1,
    AdditionSkinsLuxury = 2,
    LevelCompleteBonusCoinsX2 = 3,
    LevelCompleteBonusCoinsX3 = 4,
    LevelCompleteBonusCoinsX4 = 5,
    WheelOfFortune = 6,
    RotateTreeLog = 7,
    InfiniteLastPoke = 8,
};

/// The value's name, which is also the cohort name that selects it.
std::string_view cohortTypeName(CustomCohortType type);

struct CustomCohort {
    /// True when the cohort name is exactly the type's name.
    static bool CheckCohort(CustomCohortType type, const Cohort& cohort);
    /// 2, 3 or 4 for the LevelCompleteBonusCoins cohorts, else 0.
    static int GetLevelFinishCoinBonusRatio(const Cohort& cohort);
    static bool IsInfiniteBonusBlockEnabled(const Cohort& cohort);
};

/// Cohorts named "LevelG..." build their levels from a level pack with the tower builder.
bool isLevelGCohort(const Cohort& cohort);
/// "LevelG1EdgyTower": the edgy block templates and the pack "LevelG1".
bool isEdgyTowerCohort(const Cohort& cohort);
bool isNewLevelsCohort(const Cohort& cohort);
bool isSpreadOutLevelsCohort(const Cohort& cohort);
/// A final poke on a bonus block requests the bonus level instead of releasing coins.
bool isBonusLevelFromPokeCohort(const Cohort& cohort);

/// Whether a name may become part of a resource path: non-empty, only ASCII letters, digits
/// and underscores (so no separators, dots or spaces).
bool isSafeResourceName(std::string_view name);

/// The level pack a LevelG cohort loads ("LevelG1" for the edgy tower, else the cohort name).
/// Empty for other cohorts, and for a cohort name that is not a safe resource name (logged).
std::optional<std::string> levelPackName(const Cohort& cohort);

} // namespace bb
