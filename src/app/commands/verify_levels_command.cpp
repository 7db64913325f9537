/*
 * Has the bot play a set of levels in child processes and reports how each run went. The command
 * line becomes a `Request`, which becomes one `Outcome` row for each try of each level, and each
 * row becomes two child jobs: a description of the level and a run of it. The jobs leave their
 * results in a temporary work folder, and a callback reads them back into the row as they end. The
 * table, the summary and the optional JSON report are then made from the finished rows. Row order
 * ties it all together: job numbers, file names and rows share one index, so `rows` must not be
 * reordered while jobs run.
 */
#include "app/commands/verify_levels_command.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/child_processes.h"
#include "engine/storage/atomic_file.h"
#include "game/levels/level_packs.h"
#include "game/records/game_data.h"
#include "game/records/save_file.h"
#include "game/rules/custom_cohort.h"
#include "game/rules/level_rules.h"

namespace bb {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

constexpr const char* kUsage =
    "usage: beakball tool verify-levels [FROM TO | L,L,...] [--cohort NAME] [--jobs N] [--frames N] [--tries N] [--report FILE]";
constexpr int kMaxLevel = 100000;
// The frame limit for one run when --frames is absent; at the 60 frames a second used in
// `clockSeconds` it is about 333 seconds of play.
constexpr int kDefaultFrames = 20000;
constexpr int kMaxFrames = 1000000;
constexpr int kMaxTries = 50;
// Each try after the first starts the game clock this many frames later, so what moves with the
// clock (the stick's tremble, sliding rings, movers) meets the ball elsewhere in its cycle. Not a
// multiple of six frames, so the physics steps fall differently on the frames too.
constexpr int kTryClockFrames = 1001;
constexpr int kStandardLevels = 200;

// Filled by `parse`. `levels` stays empty when the user names none, which tells `defaultLevels` to
// choose them.
struct Request {
    std::vector<int> levels;
    std::string cohort;
    // `hardware_concurrency` may return 0 when the count is unknown; the maximum keeps at least
    // one job.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    int frames = kDefaultFrames;
    int tries = 1;
    std::string report;
};

// One try of one level. `rowsFor` fills `level` and `clockFrames` by position, so they must stay
// the first two members. The rest keep these defaults until the child jobs' files are read, and
// also when a file lacks a value.
struct Outcome {
    int level = 0;
    int clockFrames = 0; ///< the try's start of the game clock
    // Empty when the description gives no whole-number layout.
    std::optional<int> layout;
    bool tower = false; ///< built by the tower builder from a level pack
    float goalY = 0;
    bool finished = false;
    int frames = 0, deaths = 0;
    float maxHeight = 0;
    std::string coins = "0";
    double seconds = 0;
    std::string problem; ///< the run itself failed (no report); empty otherwise

    // The first reason that applies wins: a failed run, then a finish, then deaths, then being
    // stuck. A run that died twice and still finished therefore says "finished". With no deaths, a
    // greatest height of 41.6 and a goal at 120, it says "stuck at height 42 of 120".
    std::string result() const {
        if (!problem.empty()) return problem;
        if (finished) return "finished";
        char text[64];
        if (deaths > 0) std::snprintf(text, sizeof text, "died %d times", deaths);
        else std::snprintf(text, sizeof text, "stuck at height %.0f of %.0f", double(maxHeight), double(goalY));
        return text;
    }
};

std::optional<int> wholeNumber(const std::string& s, int lo, int hi) {
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        // `stol` stops at the first character it cannot use, so "12x" parses as 12 with `used` at
        // 2; comparing with the size refuses it. Text with no number, or one too large for a long,
        // throws and ends in nullopt as well.
        if (used != s.size() || v < lo || v > hi) return std::nullopt;
        return int(v);
    } catch (...) {
        return std::nullopt;
    }
}

// "3,15,16": the levels of a list.
std::optional<std::vector<int>> levelList(const std::string& text) {
    std::vector<int> levels;
    std::stringstream in(text);
    // An empty item is not a number, so "3,,16" refuses the whole list.
    for (std::string item; std::getline(in, item, ',');) {
        std::optional<int> n = wholeNumber(item, 0, kMaxLevel);
        if (!n) return std::nullopt;
        levels.push_back(*n);
    }
    return levels;
}

std::optional<Request> parse(const std::vector<std::string>& args, std::ostream& err) {
    Request r;
    std::vector<int> range;
    std::optional<std::vector<int>> list;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Known before the chain below, so that a missing value is caught before `++i` could step
        // past the end, and so that an option whose value was refused is not tried again as a
        // level or a list.
        bool takesValue = a == "--cohort" || a == "--jobs" || a == "--frames" || a == "--tries" || a == "--report";
        if (takesValue && i + 1 == args.size()) {
            err << a << " needs a value\n" << kUsage << "\n";
            return std::nullopt;
        }
        // For --jobs, --frames and --tries the `++i` happens even when the number is refused.
        // Control then reaches the last branch, where `a` still names the option and `args[i]` is
        // the refused value, so the message shows both.
        std::optional<int> n;
        if (a == "--cohort") r.cohort = args[++i];
        else if (a == "--report") r.report = args[++i];
        else if (a == "--jobs" && (n = wholeNumber(args[++i], 1, 256))) r.jobs = *n;
        else if (a == "--frames" && (n = wholeNumber(args[++i], 1, kMaxFrames))) r.frames = *n;
        else if (a == "--tries" && (n = wholeNumber(args[++i], 1, kMaxTries))) r.tries = *n;
        else if (!takesValue && (n = wholeNumber(a, 0, kMaxLevel))) range.push_back(*n);
        else if (!takesValue && !list && a.find(',') != std::string::npos && levelList(a)) list = levelList(a);
        else {
            err << "not understood: \"" << a << "\"" << (takesValue ? " \"" + args[i] + "\"" : "") << "\n" << kUsage << "\n";
            return std::nullopt;
        }
    }
    // A range needs exactly two numbers in order: 5 9 and 5 5 pass, while 9 5 or a lone 5 is
    // refused. No numbers at all is fine, and a list together with a range is not.
    bool badRange = range.size() == 1 || range.size() > 2 || (range.size() == 2 && range[0] > range[1]);
    if (badRange || (list && !range.empty())) {
        err << "give the levels as FROM TO (FROM no larger than TO) or as a list L,L,...\n" << kUsage << "\n";
        return std::nullopt;
    }
    if (list) r.levels = *list;
    // Both ends are included, so 5 9 gives five levels.
    if (!range.empty())
        for (int level = range[0]; level <= range[1]; ++level) r.levels.push_back(level);
    return r;
}

// The pack a LevelG cohort plays, or null (another cohort, or a pack that is missing or invalid).
const LevelPack* cohortPack(const std::string& cohort, LevelPacks& packs) {
    // `packs.find` is asked only when the cohort has a pack name and is a LevelG cohort. With no
    // --cohort the name tested is the empty string.
    std::optional<std::string> name = levelPackName(Cohort(cohort));
    return name && isLevelGCohort(Cohort(cohort)) ? packs.find(*name) : nullptr;
}

// Unless levels are given: the designed levels of the cohort's pack, else the levels 0 to 199.
void defaultLevels(Request& r, const LevelPack* pack) {
    // Must run before `rowsFor`, which makes its rows from `levels`.
    if (!r.levels.empty()) return;
    int count = pack ? int(pack->levels.size()) : kStandardLevels;
    for (int level = 0; level < count; ++level) r.levels.push_back(level);
}

// Adds nothing when no cohort was asked for, so the children fall back on their own choice.
std::vector<std::string> cohortArgs(const Request& r) {
    return r.cohort.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--cohort", r.cohort};
}

// The rows: every try of every level.
std::vector<Outcome> rowsFor(const Request& r) {
    // The tries of a level are neighbours: levels 4 and 7 with three tries give six rows, 4, 4, 4,
    // 7, 7, 7, with clock starts 0, 1001 and 2002 for each level.
    std::vector<Outcome> rows;
    for (int level : r.levels)
        for (int k = 0; k < r.tries; ++k) rows.push_back({level, k * kTryClockFrames});
    return rows;
}

// The files of the i-th row: a level may be listed more than once, and each run needs a data folder of its own.
std::string runName(size_t i, int level) { return std::to_string(i) + "-" + std::to_string(level); }

// Two jobs a row: the level's description (its layout and goal) and the bot's run of it.
std::vector<ChildJob> jobsFor(const Request& r, const std::vector<Outcome>& rows, const fs::path& work) {
    std::vector<ChildJob> jobs;
    // Row i pushes its description as job 2i and its run as job 2i + 1. The callback in
    // `runVerifyLevelsCommand` relies on this pairing to find the row and the kind of job.
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string n = std::to_string(rows[i].level), name = runName(i, rows[i].level);
        ChildJob describe{{"tool", "dump-level", n}, (work / (name + ".dump")).string()};
        ChildJob play{{"--headless", "--level", n, "--autoplay", "--until-next-level", "--frames",
                       std::to_string(r.frames), "--clock-start", std::to_string(rows[i].clockFrames), "--report",
                       (work / (name + ".json")).string(), "--data-dir", (work / name).string()},
                      (work / (name + ".log")).string()};
        // Both jobs get the cohort, so that the level described is the one played.
        for (const std::string& a : cohortArgs(r)) {
            describe.args.push_back(a);
            play.args.push_back(a);
        }
        jobs.push_back(std::move(describe));
        jobs.push_back(std::move(play));
    }
    return jobs;
}

std::optional<json> readJson(const fs::path& file) {
    FileRead read = readRegularFile(file, 1u << 20);
    if (read.status != FileRead::Status::Read) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // turns into nullopt along with anything that is not an object.
    json j = json::parse(read.bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// The dump's last line is its summary.
void readDescription(Outcome& o, const fs::path& dump) {
    // A dump that is missing or empty leaves `last` empty; that does not parse, so the row keeps
    // its defaults and the run's result can still be shown.
    std::ifstream in(dump);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    json j = json::parse(last, nullptr, false);
    if (j.is_discarded() || !j.contains("summary")) return;
    const json& s = j["summary"];
    // `value` gives null when the key is absent, so a missing layout and a layout of another type
    // both leave `o.layout` empty.
    if (s.value("layout", json()).is_number_integer()) o.layout = s["layout"].get<int>();
    o.tower = s.contains("tower");
    o.goalY = s.value("goalY", 0.0f);
}

void readRun(Outcome& o, const fs::path& work, const std::string& name, int exitStatus) {
    // The report file, not the exit status, decides whether the run worked; the status only goes
    // into the message.
    std::optional<json> report = readJson(work / (name + ".json"));
    if (!report) {
        o.problem = "the run failed (exit " + std::to_string(exitStatus) + ", see its log)";
        return;
    }
    o.frames = report->value("frames", 0);
    o.deaths = report->value("deaths", 0);
    o.maxHeight = report->value("maxHeight", 0.0f);
    // Reaching the next level changes the level counter, so a report with another level than the
    // row's means a finish. A report without a level falls back to the row's own and counts as not
    // finished.
    o.finished = report->value("level", o.level) != o.level;
    // Coins come from the save in the run's own data folder and are kept as text, since a balance
    // may be too large for a built-in integer.
    o.coins = SaveFile::inDataFolder((work / name).string()).load().coins.get_str();
}

// A layout number; for a pack's tower, "pack" for the pack's own designed levels and "random"
// above them; "-" for the bonus scene.
std::string layoutText(const Outcome& o, int designedLevels) {
    // Tested first, so a bonus level shows "-" even if its description gave a layout.
    if (isBonusLevel(o.level)) return "-";
    if (o.layout) return std::to_string(*o.layout);
    // With 30 designed levels, level 29 is "pack" and level 30 is "random".
    if (o.tower) return o.level < designedLevels ? "pack" : "random";
    return "-";
}

json layoutJson(const Outcome& o, int designedLevels) {
    // The report uses null for "-", a number for a layout and a string for "pack" or "random".
    std::string text = layoutText(o, designedLevels);
    if (text == "-") return json();
    return o.layout ? json(*o.layout) : json(text);
}

// Turns frames into seconds at 60 a second: the second try's 1001 frames print as 16.7.
double clockSeconds(const Outcome& o) { return o.clockFrames / 60.0; }

// The widths match the heading printed in `runVerifyLevelsCommand`; change both together.
void printRow(std::ostream& out, const Outcome& o, int designedLevels) {
    char row[256];
    std::snprintf(row, sizeof row, "%5d  %6s  %-22s  %6.1f  %-32s  %7d  %6d  %12s  %7.1f\n", o.level,
                  layoutText(o, designedLevels).c_str(), worldName(worldIndex(o.level)), clockSeconds(o),
                  o.result().c_str(), o.frames, o.deaths, o.coins.c_str(), o.seconds);
    out << row;
}

json toJson(const std::vector<Outcome>& outcomes, const Request& r, int designedLevels, double seconds) {
    json levels = json::array();
    int finished = 0;
    for (const Outcome& o : outcomes) {
        // Adds 1 for each finished row, so "finished" and "total" count tries and not distinct
        // levels.
        finished += o.finished;
        levels.push_back({{"level", o.level},
                          {"layout", layoutJson(o, designedLevels)},
                          {"world", worldName(worldIndex(o.level))},
                          {"clock", clockSeconds(o)},
                          {"result", o.result()},
                          {"finished", o.finished},
                          {"frames", o.frames},
                          {"deaths", o.deaths},
                          {"maxHeight", o.maxHeight},
                          {"goalY", o.goalY},
                          {"coins", o.coins},
                          {"seconds", o.seconds}});
    }
    return {{"cohort", r.cohort.empty() ? json() : json(r.cohort)},
            {"frames", r.frames},
            {"tries", r.tries},
            {"levels", levels},
            {"finished", finished},
            {"total", outcomes.size()},
            {"seconds", seconds}};
}

fs::path makeWorkFolder() {
    // `mkdtemp` overwrites the six X's in this string with a unique ending and creates the folder,
    // so the string must be writable and holds the real path afterwards. An empty path tells the
    // caller it failed.
    std::string pattern = (fs::temp_directory_path() / "beakball-verify-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void printProgress(std::ostream& err, size_t done, size_t total, double elapsed) {
    // Scales the average time of a finished row by the rows left: 10 of 40 done in 30 s gives 3 s
    // each and about 90 s to go. The test on `done` avoids dividing by zero.
    double left = done ? elapsed / double(done) * double(total - done) : 0;
    char line[128];
    // The carriage return redraws the same line, and the trailing spaces cover what a longer
    // earlier text left behind.
    std::snprintf(line, sizeof line, "\rverify-levels: %zu of %zu levels done, about %.0f s left   ", done, total, left);
    err << line << std::flush;
}

} // namespace

int runVerifyLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<Request> request = parse(args, err);
    if (!request) return 2;
    LevelPacks packs(LevelPacks::shippedFolder());
    const LevelPack* pack = cohortPack(request->cohort, packs);
    // Only a warning: the run goes on without a pack, with levels 0 to 199 unless others were
    // given.
    if (!pack && isLevelGCohort(Cohort(request->cohort)))
        err << "verify-levels: the cohort " << request->cohort << " has no valid level pack, so it plays the standard levels\n";
    defaultLevels(*request, pack);
    // Zero without a pack, so no level then counts as designed.
    const int designedLevels = pack ? int(pack->levels.size()) : 0;
    fs::path work = makeWorkFolder();
    if (work.empty()) {
        err << "verify-levels: could not make a working folder under " << fs::temp_directory_path() << "\n";
        return 1;
    }
    const Request& r = *request;
    std::vector<Outcome> outcomes = rowsFor(r);
    std::vector<ChildJob> jobs = jobsFor(r, outcomes, work);
    const Clock::time_point begin = Clock::now();
    size_t levelsDone = 0;
    runChildJobs(jobs, r.jobs, [&](size_t job, int status, double jobSeconds) {
        // Jobs 2i and 2i + 1 both lead to row i. The two readers fill different members of it, so
        // neither depends on the other having come first.
        Outcome& o = outcomes[job / 2];
        std::string name = runName(job / 2, o.level);
        // An even job is the description. It returns here without counting as progress, so the
        // total shown is rows and not jobs.
        if (job % 2 == 0) return readDescription(o, work / (name + ".dump"));
        o.seconds = jobSeconds;
        readRun(o, work, name, status);
        printProgress(err, ++levelsDone, outcomes.size(), std::chrono::duration<double>(Clock::now() - begin).count());
    });
    double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // Ends the progress line, which has no newline of its own.
    err << "\n";
    out << "level  layout  world                    clock  result                             frames  deaths         coins  seconds\n";
    int finished = 0;
    std::string notFinished;
    for (const Outcome& o : outcomes) {
        printRow(out, o, designedLevels);
        finished += o.finished;
        // A level is listed once for each try that fell short, so it can appear more than once.
        if (!o.finished) notFinished += (notFinished.empty() ? "" : ", ") + std::to_string(o.level);
    }
    char summary[160];
    std::snprintf(summary, sizeof summary, "verify-levels: %d of %zu levels finished in %.0f s", finished,
                  outcomes.size(), seconds);
    out << summary << (notFinished.empty() ? "" : "; not finished: " + notFinished) << "\n";
    if (!r.report.empty()) {
        if (!writeFileAtomically(r.report, toJson(outcomes, r, designedLevels, seconds).dump(1) + "\n")) {
            err << "verify-levels: could not write the report to " << r.report << "\n";
            return 1;
        }
    }
    // With an error code `remove_all` does not throw, so failing to tidy up leaves the result as
    // it is.
    std::error_code ec;
    fs::remove_all(work, ec);
    // Success needs every row to finish, so one failed try of a level is enough for status 1.
    return finished == int(outcomes.size()) ? 0 : 1;
}

} // namespace bb
