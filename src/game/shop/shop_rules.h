#pragma once
// The shop's rules without its screen: the "skins" entry, the page prices and what each skin may
// be unlocked by.
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

namespace bb::shop_rules {

inline constexpr int SKIN_COUNT_PER_PAGE = 9;
inline constexpr int kPageCount = 4;

/// The unlocked skins of a "skins" entry, in the order they were unlocked. Pieces that are no
/// skin value (letters, out-of-range or negative numbers) are left out and logged; empty pieces
/// and repeats are skipped quietly.
std::vector<int> parseSkins(std::string_view entry);
/// The entry for a list of skins: the values joined by ",".
std::string formatSkins(const std::vector<int>& skins);

/// Prices of page `page` (0..3): entry n when n skins other than `Ball` are unlocked on it.
const std::vector<mpz_class>& priceList(int page);

bool CanUnlockByMoney(int id);
bool CanUnlockByVideo(int id);
int GetUnlockLevel(int id);
bool DisplaySilhouetteWhenLocked(int id);

/// The skin selected after `relocked` was taken away from the selection: the nearest lower value
/// still in `skins` (`Ball` at worst).
int selectionAfterRelock(int relocked, const std::vector<int>& skins);

} // namespace bb::shop_rules
