/*
 * Turns big integers into short label texts by working on their decimal digits, without floating
 * point. The amount generators compute a value with GMP and hand it to AbbreviateCoinValue, which
 * picks the suffix from the digit count. Each abbreviation overwrites the shared mult, so it
 * describes only the latest call.
 */
#include "game/rules/coin_number_handler.h"

#include <algorithm>

#include "game/records/game_data.h"

namespace bb {

CoinNumberHandler::multiplier CoinNumberHandler::mult = CoinNumberHandler::multiplier::HUNDRED;

namespace {

mpz_class power(unsigned long base, unsigned long exponent) {
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), base, exponent);
    return out;
}

// Spreadsheet-column letters of n >= 1: A..Z, AA..ZZ, AAA...
std::string lettersOf(long n) {
    std::string out;
    while (n > 0) {
        // There is no zero letter, so n is lowered before each digit is taken: 27 becomes 26,
        // giving A, then 1 becomes 0, giving A, hence "AA".
        --n;
        out.insert(out.begin(), CoinNumberHandler::alphabet[size_t(n % 26)]);
        n /= 26;
    }
    return out;
}

} // namespace

CoinNumberHandler::CoinStruct CoinNumberHandler::AbbreviateCoinValue(const mpz_class& coinAmount) {
    return AbbreviateCoinValue(coinAmount.get_str(), coinAmount);
}

CoinNumberHandler::CoinStruct CoinNumberHandler::AbbreviateCoinValue(const std::string& coins,
                                                                     const mpz_class& coinAmount) {
    const size_t length = coins.size();
    size_t m = 0;
    std::string text = coins;
    if (length > 6) {
        // Drops the last 3m digits without rounding: "12345678" has m = 1 and keeps (8 + 2) % 3 +
        // 4 = 5 digits, shown as "12,345K".
        m = (length - 4) / 3;
        text = coins.substr(0, (length + 2) % 3 + 4);
    }
    mult = static_cast<multiplier>(m);

    if (text.size() > 3) {
        size_t p = text.size() % 3 == 0 ? 3 : text.size() % 3;
        text = text.substr(0, p) + "," + text.substr(p);
    }
    if (m >= 1 && m <= 12) text += normaSuffixes[m - 1];
    if (m >= 13) text += GenerateCustomSuffix(coinAmount.get_str());
    return {coinAmount, text};
}

CoinNumberHandler::CoinStruct CoinNumberHandler::GenerateCoinAmount(const mpz_class& currentValue) {
    return GenerateCoinAmount(currentValue, GameData::data.level);
}

CoinNumberHandler::CoinStruct CoinNumberHandler::GenerateCoinAmount(const mpz_class& currentValue,
                                                                    int level) {
    unsigned long l = static_cast<unsigned long>(std::clamp(level, 0, kLastScaledLevel));
    // The factor is floored before it is multiplied: at level 5 it is 248832 / 100000 = 2, so a
    // currentValue of 5 yields 10, not 12.
    mpz_class f = power(12, l) / power(10, l);
    return AbbreviateCoinValue(currentValue != 0 ? mpz_class(f * currentValue) : f);
}

CoinNumberHandler::CoinStruct CoinNumberHandler::GenerateNumberValue(int multiplier) {
    unsigned long k = static_cast<unsigned long>(std::max(multiplier, 0));
    return AbbreviateCoinValue(power(3, k + 1) + 100 * (k + 1));
}

std::string CoinNumberHandler::GenerateCustomSuffix(const std::string& coins) {
    // Equals m - 11 for these lengths, so the letters advance exactly when m does; 43 digits give
    // 14 - 12 = 2.
    long n = (static_cast<long>(coins.size()) - 1) / 3 - 12;
    return lettersOf(n);
}

} // namespace bb
