#pragma once
// The app's --autoplay, --report, --record and --replay in one place: the frame loop calls
// begin once, beforeFrame and afterFrame around every Engine::frame, and finish at the end.
#include <memory>
#include <optional>
#include <string>

#include "game/ball/autoplay.h"
#include "game/ball/play_stats.h"
#include "game/ball/pointer_recording.h"

namespace bb {

class Engine;

struct PlaySessionOptions {
    bool autoplay = false;
    std::string report; ///< JSON summary path; "" for none
    std::string record; ///< pointer events path; "" for none
    std::string replay; ///< pointer events to feed; "" for none
};

class PlaySession {
public:
    /// Installs the replay and the recorder; false and a message when the replay cannot be read
    /// (the run should then stop: it would not be the run asked for).
    bool begin(Engine& engine, const PlaySessionOptions& options, std::string& error);
    void beforeFrame();
    void afterFrame();
    /// Writes the report and the recording; false and a message when one cannot be written.
    bool finish(std::string& error);
    const PlayReport& report() const { return stats_.report(); }

private:
    Engine* engine_ = nullptr;
    PlaySessionOptions options_;
    std::optional<AutoplayBot> bot_;
    PlayStats stats_;
    PointerRecorder recorder_;
};

} // namespace bb
