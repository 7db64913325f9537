/*
 * Keeps one state for the whole process: the configuration, the waiting callbacks and the cohort
 * menu's flag. Requests that will be answered put their callback in the queue, and deliverPending
 * runs it later, so the caller has returned before its answer comes. The state has no lock, so all
 * calls belong on one thread. The resolve functions at the end do not touch it; they work out
 * values that a configuration can be made from.
 */
#include "game/services/quorbit.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/json_text.h"

namespace bb {

namespace {

struct State {
    QuorbitConfig config;
    std::vector<std::function<void()>> due; // delivered at the start of the next frame
    bool cohortMenuShown = false;
};

State& state() {
    static State s;
    return s;
}

// `fields` is the inside of a JSON object without its braces, so callers must quote their own
// strings. A skip with score 7 gives {"t":<milliseconds>,"event":"level_finished","score":7}.
void report(const std::string& fields) {
    const std::string& path = state().config.analyticsPath;
    if (path.empty()) return;
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    // Opened and closed for each event, so a line is handed to the system before the call returns.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        logWarning("analytics: cannot append to " + path);
        return;
    }
    out << "{\"t\":" << now << "," << fields << "}\n";
}

} // namespace

void Quorbit::configure(QuorbitConfig config) { state().config = std::move(config); }

// Waiting callbacks are dropped here without being called.
void Quorbit::reset() { state() = State{}; }

void Quorbit::deliverPending() {
    // The queue is moved out first because a callback may ask for another video, and that would
    // grow the vector while it is being walked. What is queued during the loop waits for the next
    // call.
    auto due = std::move(state().due);
    state().due.clear();
    for (auto& f : due) f();
}

std::optional<std::string> Quorbit::GetPlayerCohort() { return state().config.cohort; }

void Quorbit::OnGameStarted(const std::string& level) {
    report("\"event\":\"level_started\",\"level\":" + jsonQuoted(level));
}

void Quorbit::OnGameFinished(bool completed, int score, const std::string& level) {
    report(std::string("\"event\":\"level_finished\",\"completed\":") + (completed ? "true" : "false") +
           ",\"score\":" + std::to_string(score) + ",\"level\":" + jsonQuoted(level));
}

void Quorbit::OnGameFinished(int score) {
    report("\"event\":\"level_finished\",\"score\":" + std::to_string(score));
}

void Quorbit::ShowInterstitial(std::function<void()> callback) {
    // An empty function is left out, since calling it in deliverPending would throw.
    if (callback) state().due.push_back(std::move(callback));
}

void Quorbit::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (!callback) return;
    // The outcome is settled when the video is asked for, so a later configure does not change it.
    // Unavailable counts as not completed, and the callback still comes, with false.
    bool completed = state().config.videos == VideoMode::Complete;
    report(std::string("\"event\":\"rewarded_video\",\"completed\":") + (completed ? "true" : "false"));
    state().due.push_back([callback = std::move(callback), completed] { callback(completed); });
}

bool Quorbit::IsRewardedVideoAvailable() { return state().config.videos != VideoMode::Unavailable; }

void Quorbit::ShowBanner() {}

void Quorbit::ShowCrossPromo(std::function<void()>) {} // nothing to promote: the callback never comes

void Quorbit::HideCrossPromo() {}

void Quorbit::ShowGDPRBanner() {}

void Quorbit::ShowGDPRSettings() {}

void Quorbit::RequestGdprApplicability(std::function<void(bool)> callback) {
    if (callback)
        state().due.push_back(
            [callback = std::move(callback), applies = state().config.consentRulesApply] { callback(applies); });
}

void Quorbit::ShowCohortDebugMenu() { state().cohortMenuShown = true; }

bool Quorbit::IsCohortDebugMenuShown() { return state().cohortMenuShown; }

void Quorbit::PickCohortFromDebugMenu(std::optional<std::string> cohort) {
    // Replaces the cohort alone; the rest of the configuration stays as it was.
    state().config.cohort = std::move(cohort);
    state().cohortMenuShown = false;
}

void Quorbit::CloseCohortDebugMenu() { state().cohortMenuShown = false; }

namespace {

// The value of the first non-empty "key=VALUE" line of the settings file.
std::optional<std::string> settingsValue(const std::string& settingsPath, const std::string& key) {
    // A file that cannot be opened makes the first getline fail, which gives the same result as a
    // file without the key.
    std::ifstream in(settingsPath);
    std::string line;
    const std::string prefix = key + "=";
    while (std::getline(in, line)) {
        // Files with Windows line endings leave a carriage return here, and "yes" would then not
        // match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The key must start the line, and nothing is trimmed. An empty "cohort=" is passed over
        // and the search goes on.
        if (line.starts_with(prefix) && line.size() > prefix.size()) return line.substr(prefix.size());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> resolveCohort(const std::string& flag, const char* environment,
                                         const std::string& settingsPath) {
    if (!flag.empty()) return flag;
    if (environment && *environment) return std::string(environment);
    return settingsValue(settingsPath, "cohort");
}

// A missing value compares unequal to any string and so gives false, as does "Yes", since case
// counts.
bool resolveConsentRules(const std::string& settingsPath) { return settingsValue(settingsPath, "consent") == "yes"; }

} // namespace bb
