/*
 * Runs one of several small tools picked by its first word. `runToolCommand` looks the word up in
 * `kTools` and calls that row's function with the remaining words as a span, which borrows the
 * caller's strings and copies nothing. The number tools share the parsers at the top and check
 * their whole input before printing, so a bad word gives an error and no partial result. The
 * larger tools are thin adapters to commands of their own.
 */
#include "app/commands/tool_command.h"

#include <iostream>
#include <optional>
#include <span>

#include "app/commands/dump_level_command.h"
#include "app/commands/render_audio_command.h"
#include "app/commands/verify_levels_command.h"
#include "game/records/game_data_xml.h"
#include "game/records/xml_number_text.h"
#include "game/rules/coin_number_handler.h"
#include "game/rules/level_reward.h"
#include "game/levels/level_pack_reader.h"

namespace bb {

namespace {

using Words = std::span<const std::string>;

// Level counters and gift-box numbers far beyond play would only make the tools compute
// numbers with millions of digits.
constexpr int32_t kMaxToolNumber = 100000;

// Returns the usage status 2, so a tool can report and leave in one statement.
int usageError(std::ostream& err, const std::string& message) {
    err << message << "\n";
    return 2;
}

// Accepts 0 to `kMaxToolNumber` inclusive: "100000" passes, while "100001", "-1" and a word that
// is no integer all give nullopt.
std::optional<int32_t> countNumber(const std::string& text) {
    auto v = parseXmlInt(text);
    if (!v || *v < 0 || *v > kMaxToolNumber) return std::nullopt;
    return v;
}

// Amounts have no upper limit here, unlike level counters and gift-box numbers.
std::optional<mpz_class> amountNumber(const std::string& text) {
    auto v = parseCoinText(text);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

// Takes "--level L" out of `words`; the rest stay in `rest`.
std::optional<int32_t> takeLevel(Words words, std::vector<std::string>& rest, std::ostream& err) {
    std::optional<int32_t> level;
    // The option may stand anywhere: 5 --level 3 7 gives level 3 and leaves 5 and 7 in `rest`, in
    // order. When it is repeated, the last one counts.
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "--level") {
            rest.push_back(words[i]);
            continue;
        }
        // The test for a last word comes first, since it keeps `words[i + 1]` within the span.
        if (i + 1 == words.size() || !(level = countNumber(words[i + 1]))) {
            err << "--level needs a level counter from 0 to " << kMaxToolNumber << "\n";
            return std::nullopt;
        }
        ++i;
    }
    // Each nullopt from this function has already printed its reason, so callers return 2 without
    // a message of their own.
    if (!level) err << "--level L is required\n";
    return level;
}

int abbreviate(Words words, std::ostream& out, std::ostream& err) {
    if (words.empty()) return usageError(err, "give at least one AMOUNT");
    // Parsed into a list first and printed afterwards, so one bad amount among good ones prints no
    // results.
    std::vector<mpz_class> amounts;
    for (const std::string& w : words) {
        auto v = amountNumber(w);
        if (!v) return usageError(err, "\"" + w + "\" is not a non-negative decimal amount");
        amounts.push_back(*v);
    }
    for (const mpz_class& a : amounts) out << CoinNumberHandler::AbbreviateCoinValue(a).coinText << "\n";
    return 0;
}

int coinAmount(Words words, std::ostream& out, std::ostream& err) {
    std::vector<std::string> values;
    auto level = takeLevel(words, values, err);
    if (!level) return 2;
    std::vector<mpz_class> bases;
    for (const std::string& w : values) {
        auto v = amountNumber(w);
        if (!v) return usageError(err, "\"" + w + "\" is not a non-negative decimal value");
        bases.push_back(*v);
    }
    // Checked after the option is taken out, because a lone --level L leaves no values even though
    // `words` is not empty.
    if (bases.empty()) return usageError(err, "give at least one VALUE");
    for (const mpz_class& b : bases) {
        // Each base value is scaled on its own with the same level; the line holds the full
        // digits, then the short text.
        auto r = CoinNumberHandler::GenerateCoinAmount(b, *level);
        out << r.coinAmount.get_str() << " " << r.coinText << "\n";
    }
    return 0;
}

int giftPrice(Words words, std::ostream& out, std::ostream& err) {
    if (words.empty()) return usageError(err, "give at least one K");
    std::vector<int32_t> ks;
    for (const std::string& w : words) {
        auto k = countNumber(w);
        if (!k) return usageError(err, "\"" + w + "\" is not a gift-box number from 0 to " + std::to_string(kMaxToolNumber));
        ks.push_back(*k);
    }
    // One line for each K, in the order given, with repeats kept.
    for (int32_t k : ks) {
        auto r = CoinNumberHandler::GenerateNumberValue(k);
        out << r.coinAmount.get_str() << " " << r.coinText << "\n";
    }
    return 0;
}

int rewardTier(Words words, std::ostream& out, std::ostream& err) {
    std::vector<std::string> rest;
    auto level = takeLevel(words, rest, err);
    if (!level) return 2;
    // This tool takes the level and nothing else, so a leftover word is refused rather than
    // ignored.
    if (!rest.empty()) return usageError(err, "unexpected \"" + rest.front() + "\"");
    LevelReward reward;
    int tier = reward.FetchRewardIndex(*level);
    // The tier doubles as the index into the reward amounts, so the coin worth printed belongs to
    // that tier.
    out << "tier " << tier << " coin " << reward.GetRewardAmounts()[size_t(tier)].get_str() << "\n";
    return 0;
}

// Every problem of every file, one a line; 1 when there is any.
int checkPack(Words words, std::ostream& out, std::ostream& err) {
    if (words.empty()) return usageError(err, "give at least one level pack FILE");
    // Remembers a problem in any file while the loop goes on, so one bad pack does not hide the
    // problems of the next. A run without problems prints nothing and returns 0.
    bool bad = false;
    for (const std::string& file : words)
        for (const std::string& problem : readLevelPackFile(file).problems) {
            out << problem << "\n";
            bad = true;
        }
    return bad ? 1 : 0;
}

// Copies the span into a vector, which the command takes; the wrapper exists to fit the signature
// the table needs.
int dumpLevel(Words words, std::ostream& out, std::ostream& err) {
    return runDumpLevelCommand(std::vector<std::string>(words.begin(), words.end()), out, err);
}

int verifyLevels(Words words, std::ostream& out, std::ostream& err) {
    return runVerifyLevelsCommand(std::vector<std::string>(words.begin(), words.end()), out, err);
}

int renderAudio(Words words, std::ostream& out, std::ostream& err) {
    return runRenderAudioCommand(std::vector<std::string>(words.begin(), words.end()), out, err);
}

// `name` is what the user types and is compared exactly; `usage` is printed as it stands, so it
// repeats the name.
struct ToolSubcommand {
    const char* name;
    const char* usage;
    int (*run)(Words words, std::ostream& out, std::ostream& err);
};

// One row per tool; a new tool is one more row.
constexpr ToolSubcommand kTools[] = {
    {"abbreviate", "abbreviate AMOUNT ...            the coin text of each amount", abbreviate},
    {"coin-amount", "coin-amount --level L VALUE ...  level-scaled amount and its text", coinAmount},
    {"gift-price", "gift-price K ...                 price of gift box K and its text", giftPrice},
    {"reward-tier", "reward-tier --level L            reward tier and the worth of one coin", rewardTier},
    {"dump-level", "dump-level N [--cohort NAME]     the objects level N places, as JSON lines", dumpLevel},
    {"check-pack", "check-pack FILE ...              every problem of each level pack, one a line", checkPack},
    {"verify-levels", "verify-levels [FROM TO | L,L,...] [--cohort NAME] [--jobs N] [--frames N] [--report FILE]  the bot plays each level",
     verifyLevels},
    {"render-audio", "render-audio NAME FILE [--seconds S]  the song or a world's ambience as WAV", renderAudio},
};

void printUsage(std::ostream& err) {
    err << "usage: beakball tool NAME ...\n";
    for (const ToolSubcommand& t : kTools) err << "  " << t.usage << "\n";
}

} // namespace

int runToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // `subspan(1)` drops the tool's own name, so each tool sees only its arguments; the guard on
    // `args` makes that first word certain to exist.
    if (!args.empty())
        for (const ToolSubcommand& t : kTools)
            if (args[0] == t.name) return t.run(Words(args).subspan(1), out, err);
    // With no words at all only the usage is printed; an unknown name is reported first. Both end
    // with 2.
    if (!args.empty()) err << "unknown tool \"" << args[0] << "\"\n";
    printUsage(err);
    return 2;
}

int runToolCommand(const std::vector<std::string>& args) { return runToolCommand(args, std::cout, std::cerr); }

} // namespace bb
