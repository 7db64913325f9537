/*
 * Turns command-line arguments into an Options value through one table, which holds each flag's
 * name, its help text and the function that checks and stores its value. parseOptions walks the
 * arguments in order, so a repeated flag overwrites its earlier value, and it stops at the first
 * one it cannot accept. helpText prints the same table, so a flag added there is parsed and
 * documented at once.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>
#include <optional>

namespace bb {

namespace {

// Accepts the text only when the whole of it is a number in int range: an empty string, 12x and a
// leading plus sign all fail. For 12x the 12 is already in out, so use out only on success.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: 540x960 gives 540 and 960, while 1x2x3 fails because parseInt stops
// inside 2x3. Each side must lie in 1 to 16384.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    return x != std::string::npos && parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

// A day of game time.
constexpr int kMaxClockFrames = 60 * 60 * 60 * 24;

// One row of the table; apply stores the value in the options and returns false to refuse it.
// Switches are given an empty string, which they ignore.
struct Flag {
    const char* value; ///< name of the value, or null for a switch
    const char* help;
    std::function<bool(Options&, const std::string&)> apply;
};

const std::map<std::string, Flag>& flags() {
    // Built on the first call and then shared; the map sorts by name, which sets the order of the
    // help.
    static const std::map<std::string, Flag> table = {
        {"--help", {nullptr, "print this help", [](Options& o, auto&) { return o.help = true; }}},
        {"--headless", {nullptr, "no window, no sound; fixed 1/60 s steps", [](Options& o, auto&) { return o.headless = true; }}},
        {"--frames", {"N", "stop after N frames", [](Options& o, auto& v) { return parseInt(v, o.frames) && o.frames >= 0; }}},
        {"--scene", {"NAME", "start in this scene (e.g. lookdev)", [](Options& o, auto& v) { o.scene = v; return !v.empty(); }}},
        {"--screenshot", {"FILE", "write a PNG of the last frame (works without a display)", [](Options& o, auto& v) { o.screenshot = v; return !v.empty(); }}},
        {"--window", {"WxH", "window size in pixels (default 540x960)", [](Options& o, auto& v) { return o.windowGiven = parseSize(v, o.windowWidth, o.windowHeight); }}},
        {"--fullscreen", {nullptr, "start in full screen (F11 toggles)", [](Options& o, auto&) { return o.fullscreen = true; }}},
        {"--quality", {"0|1", "graphics quality: 0 high, 1 low", [](Options& o, auto& v) { return parseInt(v, o.quality) && (o.quality == 0 || o.quality == 1); }}},
        {"--data-dir", {"DIR", "where the save file and settings live", [](Options& o, auto& v) { o.dataDir = v; return !v.empty(); }}},
        {"--lang", {"CODE", "language instead of the system's (en, zh, ...)", [](Options& o, auto& v) { o.lang = v; return !v.empty(); }}},
        {"--dev", {nullptr, "development build: developer keys and windows", [](Options& o, auto&) { return o.dev = true; }}},
        {"--level", {"N", "start at level N (written into the save first)", [](Options& o, auto& v) { int n; if (!parseInt(v, n) || n < 0) return false; o.level = n; return true; }}},
        {"--cohort", {"NAME", "player cohort (else BEAKBALL_COHORT, else the settings file)", [](Options& o, auto& v) { o.cohort = v; return !v.empty(); }}},
        {"--videos", {"fail|none", "rewarded videos fail or are unavailable", [](Options& o, auto& v) { o.videos = v; return v == "fail" || v == "none"; }}},
        {"--autoplay", {nullptr, "a bot plays through the input layer", [](Options& o, auto&) { return o.autoplay = true; }}},
        {"--until-next-level", {nullptr, "headless: stop once the level is finished", [](Options& o, auto&) { return o.untilNextLevel = true; }}},
        {"--clock-start", {"N", "headless: the game clock starts as if N frames had run", [](Options& o, auto& v) { return parseInt(v, o.clockFrames) && o.clockFrames >= 0 && o.clockFrames <= kMaxClockFrames; }}},
        {"--autoplay-shop", {nullptr, "a bot first buys and wears a skin in the shop", [](Options& o, auto&) { return o.autoplayShop = true; }}},
        {"--bonus-skin", {nullptr, "bonus levels reveal a locked skin, not coins", [](Options& o, auto&) { return o.bonusSkin = true; }}},
        {"--report", {"FILE", "write a JSON summary of the run at exit", [](Options& o, auto& v) { o.report = v; return !v.empty(); }}},
        {"--record", {"FILE", "record the pointer events with their frames", [](Options& o, auto& v) { o.record = v; return !v.empty(); }}},
        {"--replay", {"FILE", "play recorded pointer events back", [](Options& o, auto& v) { o.replay = v; return !v.empty(); }}},
    };
    return table;
}

} // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        std::optional<std::string> inlineValue; // "--flag=value"
        // Only the first equals sign splits, so --report=a=b names the file a=b.
        if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto it = flags().find(name);
        if (it == flags().end()) {
            // Quotes the argument as typed, since name has lost anything after the equals sign.
            r.error = "unknown flag " + args[i] + " (see --help)";
            return r;
        }
        const Flag& f = it->second;
        if (!f.value && inlineValue) {
            r.error = name + " takes no value: " + args[i];
            return r;
        }
        // Caught here for every flag with a value; an empty argument given separately reaches
        // apply, whose own check refuses it.
        if (f.value && inlineValue && inlineValue->empty()) {
            r.error = name + "= needs " + f.value + " after the '='";
            return r;
        }
        if (inlineValue) value = *inlineValue;
        else if (f.value) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs " + f.value;
                return r;
            }
            // Takes the next argument whatever it looks like, so --frames -1 gets as far as apply,
            // which turns -1 down; ++i keeps the loop from reading the value as a flag.
            value = args[++i];
        }
        // apply may have written to the options before refusing, so do not rely on them once error
        // is set.
        if (!f.apply(r.options, value)) {
            r.error = "bad value for " + name + ": " + value + " (expected " + (f.value ? f.value : "no value") + ")";
            return r;
        }
    }
    // A headless run draws nothing, so there would be no picture to write.
    if (r.options.headless && !r.options.screenshot.empty())
        r.error = "--screenshot cannot be used with --headless, which draws nothing; without --headless it "
                  "renders offscreen and needs no display";
    return r;
}

std::string helpText() {
    std::string out = "usage: beakball [flags]\n"
                      "       beakball save show FILE | save set FILE field=value ...\n"
                      "       beakball tool NAME ...\n\nflags:\n";
    for (auto& [name, f] : flags()) {
        std::string left = "  " + name + (f.value ? std::string(" ") + f.value : "");
        // The help starts in column 26: --frames N with its indent is 12 characters and gains 14
        // spaces, while an entry of 26 or more gets two instead.
        if (left.size() < 26) left.resize(26, ' ');
        else left += "  ";
        out += left + f.help + "\n";
    }
    return out;
}

} // namespace bb
