#pragma once
// Reward tiers: one coin of tier i is worth 25^i, and the tier rises with the level counter
// (0 from level 0, 1 from 18, 2 from 36, 3 from 53, 4 from 71, 5 from 89, 6 from 106, 7 from 124).
// The tier also picks the coin templates of a level; those arrays belong to the scene's
// behaviour and have one entry per tier.
#include <vector>

#include <gmpxx.h>

namespace bb {

struct Template;

class LevelReward {
public:
    /// Tiers the game's coin templates provide (the length of the template arrays).
    static constexpr int kTierCount = 8;
    /// How many coins of one tier a coin of the next is worth.
    static constexpr int kTierRatio = 25;

    explicit LevelReward(int tierCount = kTierCount);
    /// With the coin-burst template of each tier; their number is the tier count.
    explicit LevelReward(std::vector<const Template*> burstTemplates);

    /// The coin-burst template of each tier (the bonus blocks' coins); empty when the scene
    /// has none.
    std::vector<const Template*> rewardTemplates;

    /// The bonus level's coin of each tier; empty when the scene has none.
    std::vector<const Template*> bonusRewardTemplates;
    int tierCount() const { return tierCount_; }
    /// The bonus coin of the current tier; null when there is none.
    const Template* FetchBonusRewardTemplate();
    /// The worth of one coin of `bonusTemplate`'s tier (tier 0 when it is not one of ours).
    mpz_class GetCoinRewardValue(const Template* bonusTemplate);

    /// (Re)builds rewardAmounts with this instance's tier count.
    void GenerateRewardAmounts();
    /// rewardAmounts, built first if absent.
    const std::vector<mpz_class>& GetRewardAmounts();
    /// The largest tier i with 25^i <= floor(1.2^level), 0 when none, at GameData::data.level.
    int FetchRewardIndex();
    /// The same at an explicit level counter.
    int FetchRewardIndex(int level);

    /// Forgets rewardAmounts, as a new run of the application starts without them.
    static void resetForNewRun() { rewardAmounts.clear(); }

private:
    /// The worth of one coin per tier; built by the first instance that needs it and kept for
    /// the rest of the run, across scenes.
    static std::vector<mpz_class> rewardAmounts;

    int tierCount_;
};

} // namespace bb
