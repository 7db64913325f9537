/*
 * Reads and writes the list of owned skins as text, holds the price tables and answers what a skin
 * may be unlocked by. The answers come from findSkin, and an id it does not know gets a default
 * instead of an error.
 */
#include "game/shop/shop_rules.h"

#include <algorithm>
#include <charconv>

#include "engine/log/log.h"
#include "game/rules/skins.h"

namespace bb::shop_rules {

std::vector<int> parseSkins(std::string_view entry) {
    std::vector<int> out;
    // Takes one piece a turn; the last has no comma after it and ends the loop. With 3 a known
    // skin, "3,,x,3" gives {3}: the empty piece is skipped, x is logged and the repeat dropped.
    while (true) {
        size_t comma = entry.find(',');
        std::string_view piece = entry.substr(0, comma);
        if (!piece.empty()) {
            int value = -1;
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The number must fill the whole piece: from "7x" from_chars reads a 7 but stops
            // before the x, so the piece is refused.
            bool skin = error == std::errc{} && end == piece.data() + piece.size() && findSkin(value);
            // A repeat (older saves have them) is the same skin once.
            if (skin && std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
            else if (!skin) logWarning("skins: ignoring \"" + std::string(piece) + "\", which is no skin");
        }
        if (comma == std::string_view::npos) break;
        entry.remove_prefix(comma + 1);
    }
    return out;
}

std::string formatSkins(const std::vector<int>& skins) {
    std::string out;
    for (int id : skins) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

namespace {
/// 10^from ... 10^to, then the fixed tail.
std::vector<mpz_class> powers(int from, int to, std::initializer_list<int> tail) {
    std::vector<mpz_class> out;
    for (int k = from; k <= to; ++k) {
        mpz_class v;
        // Big integers are needed because the prices go up to 10^33, far beyond 64 bits.
        mpz_ui_pow_ui(v.get_mpz_t(), 10, unsigned(k));
        out.push_back(v);
    }
    for (int t : tail) out.emplace_back(t);
    return out;
}
} // namespace

const std::vector<mpz_class>& priceList(int page) {
    static const std::vector<mpz_class> lists[kPageCount] = {
        powers(2, 9, {1600, 1800, 2000}),
        powers(10, 18, {2000, 2200}),
        powers(19, 27, {2400, 2600, 2800}),
        powers(28, 33, {1800, 2000, 2200, 2400, 2600, 2800}),
    };
    // A page outside the range gets the nearest list, so page 7 reads the last one.
    return lists[std::clamp(page, 0, kPageCount - 1)];
}

bool CanUnlockByMoney(int id) {
    const SkinInfo* s = findSkin(id);
    // An unknown id counts as unlockable by money, unlike the other questions, which answer no or
    // 0.
    return !s || s->byCoins;
}
bool CanUnlockByVideo(int id) {
    const SkinInfo* s = findSkin(id);
    return s && s->byVideo;
}
int GetUnlockLevel(int id) {
    const SkinInfo* s = findSkin(id);
    return s ? s->unlockLevel : 0;
}
bool DisplaySilhouetteWhenLocked(int id) {
    const SkinInfo* s = findSkin(id);
    return s && s->silhouetteWhenLocked;
}

int selectionAfterRelock(int relocked, const std::vector<int>& skins) {
    // Looks downwards only and stops before 0, which is the fallback anyway. With 5 taken away and
    // {0, 2, 7, 3} left, 4 is missing and 3 is returned.
    for (int id = relocked - 1; id > 0; --id)
        if (std::find(skins.begin(), skins.end(), id) != skins.end()) return id;
    return 0;
}

} // namespace bb::shop_rules
