// Coin labels are re-abbreviated up to once per collected coin in a frame; these measure the
// cost for balances of play-typical and of very large sizes.
#include <benchmark/benchmark.h>

#include "game/records/game_data_xml.h"
#include "game/rules/coin_number_handler.h"

namespace {

mpz_class amountWithDigits(unsigned long digits) {
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), 10, digits - 1);
    return out * 7 + 12345;
}

void BM_AbbreviateCoinValue(benchmark::State& state) {
    const mpz_class amount = amountWithDigits(static_cast<unsigned long>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(bb::CoinNumberHandler::AbbreviateCoinValue(amount));
}
BENCHMARK(BM_AbbreviateCoinValue)->Arg(6)->Arg(20)->Arg(60)->Arg(400);

void BM_SaveFileRoundTrip(benchmark::State& state) {
    bb::GameData record;
    record.coins = amountWithDigits(60);
    record.homeTowerPieceIDs.assign(200, 3);
    for (auto _ : state) benchmark::DoNotOptimize(bb::gameDataFromXml(bb::gameDataToXml(record)));
}
BENCHMARK(BM_SaveFileRoundTrip);

} // namespace

BENCHMARK_MAIN();
