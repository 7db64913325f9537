#pragma once
// How a burst of coins pays out an amount: at most 25 coins, the largest worth first, from a set
// of three reward tiers chosen so that the largest needs no more than 25 coins. The 25th coin
// carries whatever no coin was made for, so a capped burst still pays its whole amount.
#include <array>
#include <optional>
#include <vector>

#include <gmpxx.h>

namespace bb {

inline constexpr int kMaxBurstCoins = 25;

/// The tiers of the three reward entries (smallest first) for `total`: t - 2, t - 1 and t, at
/// least 0, for the smallest tier t with total / amounts[t] <= 25. None when no tier is large
/// enough; the burst then keeps its default set.
std::optional<std::array<int, 3>> burstTiers(const mpz_class& total, const std::vector<mpz_class>& amounts);

struct BurstCoin {
    int entry = 0;           ///< index into the reward set: 2 is the largest
    mpz_class worth;         ///< one coin's amount
    float spread = 0;        ///< radians: the direction the coin flies out in
    mpz_class remainder = 0; ///< non-zero on a 25th coin: its own worth plus the rest
};

/// The coins for `total` from the three entry amounts (smallest first), in the order they are
/// made. Without `spreadEvenly` the coins of one entry fan out over half a turn; with it every
/// coin gets its own direction around the whole circle. What the smallest entry cannot pay
/// (below its amount) is dropped when fewer than 25 coins were made.
std::vector<BurstCoin> planCoinBurst(const mpz_class& total, const std::array<mpz_class, 3>& amounts,
                                     bool spreadEvenly);

} // namespace bb
