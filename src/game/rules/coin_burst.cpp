/*
 * Splits an amount into at most 25 coins by paying greedily, largest worth first. burstTiers picks
 * three tiers for a total, and planCoinBurst turns three tier amounts into the list of coins. Both
 * work only from their arguments.
 */
#include "game/rules/coin_burst.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace bb {

std::optional<std::array<int, 3>> burstTiers(const mpz_class& total, const std::vector<mpz_class>& amounts) {
    for (int t = 0; t < int(amounts.size()); ++t) {
        // Integer division truncates, so with amounts 1, 25 and 625 a total of 649 gives 25 at
        // tier 1 and returns {0, 0, 1}.
        if (mpz_class(total / amounts[size_t(t)]) <= kMaxBurstCoins)
            return std::array<int, 3>{std::max(t - 2, 0), std::max(t - 1, 0), t};
    }
    return std::nullopt;
}

std::vector<BurstCoin> planCoinBurst(const mpz_class& total, const std::array<mpz_class, 3>& amounts,
                                     bool spreadEvenly) {
    std::vector<BurstCoin> coins;
    mpz_class rest = total;
    for (int k = 2; k >= 0 && int(coins.size()) < kMaxBurstCoins; --k) {
        const mpz_class& worth = amounts[size_t(k)];
        if (worth <= 0) continue;
        mpz_class count = rest / worth;
        // The fan divides half a turn by the entry's own count, capped like the burst.
        float fan = float(std::min(count, mpz_class(kMaxBurstCoins)).get_si());
        for (int j = 0; int(coins.size()) < kMaxBurstCoins && j < count; ++j) {
            BurstCoin coin{k, worth, spreadEvenly ? 0 : float(j) * kPi / fan};
            rest -= worth;
            // rest has already lost this coin's worth, so it is added back: 649 in coins of 25
            // gives a 25th coin with remainder 24 + 25 = 49.
            if (int(coins.size()) == kMaxBurstCoins - 1) coin.remainder = rest + worth;
            coins.push_back(std::move(coin));
        }
    }
    // The circle is divided by the final number of coins, which is known only once all are made.
    if (spreadEvenly)
        for (size_t i = 0; i < coins.size(); ++i)
            coins[i].spread = 2 * kPi * float(i) / float(coins.size());
    return coins;
}

} // namespace bb
