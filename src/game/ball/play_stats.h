#pragma once
// What a run of the game did, counted from the ball's events: the summary an autoplay or a
// replay writes with --report.
#include <array>
#include <map>
#include <string>

namespace bb {

class Engine;

struct PlayReport {
    int frames = 0;
    std::map<std::string, int> landings; ///< by struck tag ("" is written as "none")
    std::array<int, 4> accuracy{};       ///< landings by timing grade 0 to 3
    float maxHeight = 0;
    bool passedGoal = false;
    int deaths = 0; ///< failed attempts: death blocks and falls
    int score = 0;
    int level = 0;
    std::string scene;       ///< the active scene at the end
    int levelsCompleted = 0; ///< steps of the level counter (a home-tower visit's exit is one)
    int homeVisits = 0;      ///< loads of the home tower's scene
    int giftBoxesBought = 0;
    /// The most frames in a row with no landing, no level change and no purchase.
    int longestStall = 0;
    /// The most frames in a row in which the ball rose no higher than before in its scene, broke
    /// no crate or log, and neither the level nor the purchases moved on: a ball that keeps
    /// landing on the same blocks (a loop) shows here, not in `longestStall`.
    int longestClimbStall = 0;
};

/// The report as one JSON object.
std::string toJson(const PlayReport& r);

/// Counts through observers on the scene's BallStage, so it must outlive the run's scenes.
class PlayStats {
public:
    /// Call once before the first frame.
    void begin(Engine& engine) { follow(engine); }
    /// Call once after every frame: follows scene reloads and the ball's height.
    void afterFrame(Engine& engine);
    const PlayReport& report() const { return report_; }
    /// Writes the JSON report; false and a message when it cannot.
    bool save(const std::string& path, std::string& error) const;

private:
    void follow(Engine& engine);
    /// Counts the level's and the purchases' steps; true when either moved on.
    bool countProgress();
    PlayReport report_;
    int watchedLoad_ = -1;
    /// The counters last seen, once a ball exists (the record has been read).
    int lastLevel_ = -1, lastBoxes_ = -1;
    int stall_ = 0, climbStall_ = 0;
    /// The ball's highest point since the scene loaded.
    float sceneBest_ = 0;
    bool broke_ = false; ///< a landing this frame broke what it struck
};

} // namespace bb
