#pragma once
// The game's one door to the publisher's services, as a local stand-in: nothing is shown and
// nothing leaves the machine. Videos complete (unless configured otherwise), callbacks come on
// the main thread at the start of the next frame, and reported events are appended as JSON
// lines to a local log.
#include <functional>
#include <optional>
#include <string>

namespace bb {

enum class VideoMode { Complete, Fail, Unavailable };

struct QuorbitConfig {
    std::optional<std::string> cohort;
    VideoMode videos = VideoMode::Complete;
    std::string analyticsPath; ///< "" logs nothing
    /// Whether consent rules apply to the player (the settings screen then offers privacy).
    bool consentRulesApply = false;
};

class Quorbit {
public:
    static void configure(QuorbitConfig config);
    /// Forgets the configuration and any waiting callbacks (a new run of the application).
    static void reset();
    /// Delivers the callbacks that are due; the app calls it between frames.
    static void deliverPending();

    static std::optional<std::string> GetPlayerCohort();
    static void OnGameStarted(const std::string& level);
    static void OnGameFinished(bool completed, int score, const std::string& level);
    /// The score-only form, reported on a skip.
    static void OnGameFinished(int score);
    static void ShowInterstitial(std::function<void()> callback);
    static void ShowRewardedVideo(std::function<void(bool completed)> callback);
    static bool IsRewardedVideoAvailable();
    static void ShowBanner();
    static void ShowCrossPromo(std::function<void()> onShown);
    static void HideCrossPromo();
    static void ShowGDPRBanner();
    static void ShowGDPRSettings();
    static void RequestGdprApplicability(std::function<void(bool applicable)> callback);
    static void ShowCohortDebugMenu();

    // ---- the local stand-in's own cohort menu (drawn by the app's developer windows)
    /// True from ShowCohortDebugMenu until a cohort is picked or the menu is closed.
    static bool IsCohortDebugMenuShown();
    /// The cohort menu's pick: the player's cohort from now on (none for no cohort); closes it.
    static void PickCohortFromDebugMenu(std::optional<std::string> cohort);
    static void CloseCohortDebugMenu();
};

/// The cohort from, in order: the command line, the environment value, a "cohort=NAME" line of
/// the settings file; none when all are empty.
std::optional<std::string> resolveCohort(const std::string& flag, const char* environment,
                                         const std::string& settingsPath);
/// Whether the settings file says consent rules apply: a line "consent=yes"; no by default.
bool resolveConsentRules(const std::string& settingsPath);

} // namespace bb
