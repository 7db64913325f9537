/*
 * Gathers a run's figures from two sources: events reported by each scene's BallStage, and values
 * read after every frame from the ball, the game record and the active scene. afterFrame
 * subscribes to a newly loaded scene first, then samples the height and counters and turns them
 * into the two stall lengths. save writes the totals as JSON.
 */
#include "game/ball/play_stats.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/json_text.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/records/game_data.h"
#include "game/rules/tags.h"

namespace bb {

std::string toJson(const PlayReport& r) {
    std::string out = "{\"frames\":" + std::to_string(r.frames) + ",\"landings\":{";
    bool first = true;
    // The map iterates in key order, so the tags come out sorted whatever order they were struck
    // in.
    for (const auto& [tag, n] : r.landings) {
        out += (first ? "" : ",") + jsonQuoted(tag.empty() ? "none" : tag) + ":" + std::to_string(n);
        first = false;
    }
    out += "},\"accuracy\":[";
    for (size_t i = 0; i < r.accuracy.size(); ++i) out += (i ? "," : "") + std::to_string(r.accuracy[i]);
    char height[32];
    std::snprintf(height, sizeof height, "%.2f", r.maxHeight);
    out += "],\"maxHeight\":" + std::string(height) + ",\"passedGoal\":" + (r.passedGoal ? "true" : "false") +
           ",\"deaths\":" + std::to_string(r.deaths) + ",\"score\":" + std::to_string(r.score) +
           ",\"level\":" + std::to_string(r.level) + ",\"scene\":" + jsonQuoted(r.scene) +
           ",\"levelsCompleted\":" + std::to_string(r.levelsCompleted) + ",\"homeVisits\":" + std::to_string(r.homeVisits) +
           ",\"giftBoxesBought\":" + std::to_string(r.giftBoxesBought) + ",\"longestStall\":" + std::to_string(r.longestStall) +
           ",\"longestClimbStall\":" + std::to_string(r.longestClimbStall) + "}";
    return out;
}

void PlayStats::follow(Engine& engine) {
    Scene* scene = engine.scenes().active();
    // One observer is added per scene load. Without the load count check every frame would add
    // another, and each landing would be counted many times.
    if (!scene || watchedLoad_ == engine.scenes().loadCount()) return;
    watchedLoad_ = engine.scenes().loadCount();
    // Starting at minus infinity makes the first height seen in a scene count as a rise, even
    // below the last scene's best.
    sceneBest_ = -std::numeric_limits<float>::infinity();
    BallStage& stage = scene->system<BallStage>();
    if (stage.level.homeTowerScene) ++report_.homeVisits;
    stage.observers.push_back([this](const BallEvent& e) {
        switch (e.kind) {
        case BallEvent::Kind::Landing:
            stall_ = 0;
            broke_ = broke_ || e.tag == tags::crate || e.tag == tags::treeBranch;
            ++report_.landings[e.tag];
            // A grade outside 0 to 3 goes to the nearest end, so 5 is counted as 3 and the index
            // stays within the array.
            ++report_.accuracy[size_t(std::clamp(e.accuracy, 0, 3))];
            break;
        case BallEvent::Kind::Failed: ++report_.deaths; break;
        case BallEvent::Kind::GoalPassed: report_.passedGoal = true; break;
        case BallEvent::Kind::Completed: break;
        }
    });
}

void PlayStats::afterFrame(Engine& engine) {
    ++report_.frames;
    follow(engine);
    // A new height is progress only by more than a hair, so a ball that sways in place makes none.
    constexpr float kNewHeight = 0.1f;
    bool rose = false;
    if (BallScript* ball = BallScript::ball.get()) {
        float y = ball->transform().position().y;
        report_.maxHeight = std::max(report_.maxHeight, y);
        // The best height moves only on a counted rise, so slow climbs still add up: from a best
        // of 4.0, 4.05 does not count but 4.12 does.
        rose = y > sceneBest_ + kNewHeight;
        if (rose) sceneBest_ = y;
    }
    report_.score = GameData::data.score;
    report_.level = GameData::data.level;
    if (Scene* scene = engine.scenes().active()) report_.scene = scene->name();
    bool moved = countProgress();
    stall_ = moved ? 0 : stall_ + 1;
    climbStall_ = moved || rose || broke_ ? 0 : climbStall_ + 1;
    // Cleared after use, so one broken block resets the climb stall for a single frame.
    broke_ = false;
    report_.longestStall = std::max(report_.longestStall, stall_);
    report_.longestClimbStall = std::max(report_.longestClimbStall, climbStall_);
}

bool PlayStats::countProgress() {
    const GameData& d = GameData::data;
    if (!BallScript::ball) return false;
    // The counters start at -1, so the first call with a ball only stores a baseline. Levels
    // already completed before the run are not counted.
    bool moved = lastLevel_ >= 0 && (d.level != lastLevel_ || d.numHomeTowerPiecesUnlocked != lastBoxes_);
    if (lastLevel_ >= 0) {
        // Going from level 4 to 6 adds 2. A drop adds 0, yet it still counts as movement and
        // resets both stalls.
        report_.levelsCompleted += std::max(d.level - lastLevel_, 0);
        report_.giftBoxesBought += std::max(d.numHomeTowerPiecesUnlocked - lastBoxes_, 0);
    }
    lastLevel_ = d.level;
    lastBoxes_ = d.numHomeTowerPiecesUnlocked;
    return moved;
}

bool PlayStats::save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << toJson(report_) << "\n";
    if (!out) {
        error = "could not write the report to " + path;
        return false;
    }
    return true;
}

} // namespace bb
