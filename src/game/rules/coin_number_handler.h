#pragma once
// Coin amounts: the short text shown on every coin label, the level-scaled amount and the price
// series of the home tower's gift boxes. Amounts are unbounded non-negative integers.
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace bb {

struct CoinNumberHandler {
    struct CoinStruct {
        mpz_class coinAmount;
        std::string coinText;
    };

    /// The power of one thousand a shown amount is divided by. Values above EXPONENTIAL occur
    /// and are shown with a letter code like EXPONENTIAL.
    enum class multiplier : int {
        HUNDRED = 0, THOUSAND, MILLION, BILLION, TRILLION, QUADRILLION, QUINTILLION, SEXTILLION,
        SEPTILLION, OCTILLION, NONILLION, DECILLION, UNDECILLION, EXPONENTIAL,
    };

    /// The m of the most recent abbreviation.
    static multiplier mult;
    /// Suffix of m = 1 to 12 at index m - 1; case matters ("q" and "Q" differ).
    static constexpr std::string_view normaSuffixes = "KMBTqQsSOnDU";
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    /// The amount with its abbreviated text: whole with a thousands comma below one million,
    /// else 4 to 6 leading digits, one comma and the suffix of m.
    static CoinStruct AbbreviateCoinValue(const mpz_class& coinAmount);
    /// `coins` is the decimal text of `coinAmount`.
    static CoinStruct AbbreviateCoinValue(const std::string& coins, const mpz_class& coinAmount);

    /// The level scaling stops growing here: floor(1.2^27089) has 2145 digits, the longest amount
    /// with a two-letter code ("ZZ"). Without the cap a huge level counter costs a huge power.
    static constexpr int kLastScaledLevel = 27089;

    /// floor(1.2^level) x currentValue (x 1 when currentValue is 0), at GameData::data.level.
    static CoinStruct GenerateCoinAmount(const mpz_class& currentValue);
    /// The same at an explicit level counter; a negative level counts as 0, one above
    /// kLastScaledLevel as kLastScaledLevel.
    static CoinStruct GenerateCoinAmount(const mpz_class& currentValue, int level);

    /// Gift-box price number k: 3^(k + 1) + 100 (k + 1); a negative k counts as 0.
    static CoinStruct GenerateNumberValue(int multiplier);

    /// Letter code of an amount with 43 or more digits (m >= 13), from its full decimal text:
    /// n = (digits - 1) / 3 - 12 gives "B" (n = 2) to "Z" (n = 26) up to 117 digits, then
    /// "AA", "AB", ... "ZZ" (n = 27 to 702), then three letters, as spreadsheet columns count.
    static std::string GenerateCustomSuffix(const std::string& coins);
};

} // namespace bb
