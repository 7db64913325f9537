/*
 * Connects the optional replay, recorder and bot to the engine, lets the bot act before each frame
 * and the statistics count after it, and writes the requested files at the end.
 */
#include "game/ball/play_session.h"

#include "engine/runtime/engine.h"

namespace bb {

bool PlaySession::begin(Engine& engine, const PlaySessionOptions& options, std::string& error) {
    engine_ = &engine;
    options_ = options;
    if (!options.replay.empty() && !replayPointerRecording(engine.input(), options.replay, error)) return false;
    if (!options.record.empty()) recorder_.attach(engine.input());
    if (options.autoplay) bot_.emplace(engine);
    stats_.begin(engine);
    return true;
}

void PlaySession::beforeFrame() {
    if (bot_) bot_->beforeFrame();
}

void PlaySession::afterFrame() {
    if (engine_) stats_.afterFrame(*engine_);
}

bool PlaySession::finish(std::string& error) {
    bool ok = true;
    std::string e;
    if (!options_.report.empty() && !stats_.save(options_.report, e)) {
        ok = false;
        error = e;
    }
    // The recording is tried even if the report failed, and error then holds both messages joined
    // by a semicolon.
    if (!options_.record.empty() && !recorder_.save(options_.record, e)) {
        error = ok ? e : error + "; " + e;
        ok = false;
    }
    return ok;
}

} // namespace bb
