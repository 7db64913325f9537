/*
 * Keeps the table of coin worths per tier and finds the tier a level counter has reached. The
 * table is static and built on first use through GetRewardAmounts, so a later instance reuses it
 * even if its own tier count differs. The bonus methods go from tier to template and from template
 * back to worth, limiting the index to the last entry.
 */
#include "game/rules/level_reward.h"

#include <algorithm>

#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"

namespace bb {

std::vector<mpz_class> LevelReward::rewardAmounts;

LevelReward::LevelReward(int tierCount) : tierCount_(std::max(tierCount, 1)) {}

// rewardTemplates is declared before tierCount_, so it is filled first and the count is read from
// it, not from the moved-from parameter.
LevelReward::LevelReward(std::vector<const Template*> burstTemplates)
    : rewardTemplates(std::move(burstTemplates)), tierCount_(std::max(int(rewardTemplates.size()), 1)) {}

void LevelReward::GenerateRewardAmounts() {
    rewardAmounts.clear();
    mpz_class worth = 1;
    for (int i = 0; i < tierCount_; ++i, worth *= kTierRatio) rewardAmounts.push_back(worth);
}

const std::vector<mpz_class>& LevelReward::GetRewardAmounts() {
    if (rewardAmounts.empty()) GenerateRewardAmounts();
    return rewardAmounts;
}

int LevelReward::FetchRewardIndex() { return FetchRewardIndex(GameData::data.level); }

int LevelReward::FetchRewardIndex(int level) {
    const std::vector<mpz_class>& amounts = GetRewardAmounts();
    // floor(1.2^l) never falls as l grows and passes 25^k by l = 18k, so the tier of any higher
    // level equals the tier here; this keeps a huge level counter from costing a huge power.
    const int lastTier = static_cast<int>(amounts.size()) - 1;
    // With 8 tiers the cap is level 18 x 7 = 126. The call also overwrites
    // CoinNumberHandler::mult.
    const mpz_class a = CoinNumberHandler::GenerateCoinAmount(1, std::min(level, 18 * lastTier)).coinAmount;
    int tier = 0;
    // The amounts ascend, so the loop ends at the first one too large: level 40 gives 1469, which
    // covers 625 but not 15625, hence tier 2.
    for (int i = 0; i <= lastTier && amounts[size_t(i)] <= a; ++i) tier = i;
    return tier;
}

const Template* LevelReward::FetchBonusRewardTemplate() {
    if (bonusRewardTemplates.empty()) return nullptr;
    size_t tier = size_t(FetchRewardIndex());
    return bonusRewardTemplates[std::min(tier, bonusRewardTemplates.size() - 1)];
}

mpz_class LevelReward::GetCoinRewardValue(const Template* bonusTemplate) {
    // A template listed twice counts as its first, lowest tier.
    auto it = std::find(bonusRewardTemplates.begin(), bonusRewardTemplates.end(), bonusTemplate);
    size_t tier = it == bonusRewardTemplates.end() ? 0 : size_t(it - bonusRewardTemplates.begin());
    const std::vector<mpz_class>& amounts = GetRewardAmounts();
    return amounts[std::min(tier, amounts.size() - 1)];
}

} // namespace bb
