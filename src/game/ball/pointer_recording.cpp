/*
 * Converts pointer events to text and back, collects them during a run and plays them again. The
 * recorder's callback gathers events as the input reports them, and saving formats the list and
 * writes it out. Replay goes the other way: it reads the file, parses all of it, sets the recorded
 * screen and then installs the events as the input's script. Failures come back as false or an
 * empty optional, with the reason in `error`.
 */
#include "game/ball/pointer_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/storage/atomic_file.h"

namespace bb {

namespace {

// An hour of play with a move every frame is about 7 MB; a larger file is no recording.
constexpr std::uintmax_t kMaxRecordingBytes = 64u << 20;
constexpr const char* kScreenHeader = "# screen";
constexpr int kMaxScreenSide = 1 << 15; // pixels

std::optional<Screen> parseScreen(std::string_view line) {
    // The caller must have matched the prefix already: substr throws on a line shorter than the
    // header.
    std::istringstream fields{std::string(line.substr(std::string_view(kScreenHeader).size()))};
    Screen s;
    std::string rest;
    fields >> s.width >> s.height >> s.dpi;
    // The extra read has to fail, so "1080 1920 420 x" is refused, while a trailing carriage
    // return counts as blank and passes.
    bool ok = !fields.fail() && !(fields >> rest) && s.width > 0 && s.height > 0 && s.width <= kMaxScreenSide &&
              s.height <= kMaxScreenSide && std::isfinite(s.dpi) && s.dpi > 0;
    return ok ? std::optional<Screen>(s) : std::nullopt;
}

const char* typeName(PointerEvent::Type t) {
    switch (t) {
    case PointerEvent::Type::Down: return "down";
    case PointerEvent::Type::Move: return "move";
    case PointerEvent::Type::Up: return "up";
    }
    // Reached only by a value outside the enum; writing it as a move keeps the line parseable.
    return "move";
}

std::optional<PointerEvent::Type> typeOf(std::string_view s) {
    if (s == "down") return PointerEvent::Type::Down;
    if (s == "move") return PointerEvent::Type::Move;
    if (s == "up") return PointerEvent::Type::Up;
    return std::nullopt;
}

} // namespace

std::string formatPointerRecording(const std::vector<ScriptedPointer>& events, std::optional<Screen> screen) {
    std::string out = "# beakball pointer recording: frame type x y\n";
    char line[96];
    if (screen) {
        std::snprintf(line, sizeof line, "%s %d %d %.3f\n", kScreenHeader, screen->width, screen->height, screen->dpi);
        out += line;
    }
    for (const ScriptedPointer& e : events) {
        // Three decimals are kept, so an x of 12.34567 is stored as 12.346.
        std::snprintf(line, sizeof line, "%d %s %.3f %.3f\n", e.frame, typeName(e.event.type), e.event.position.x,
                      e.event.position.y);
        out += line;
    }
    return out;
}

std::optional<std::vector<ScriptedPointer>> parsePointerRecording(std::string_view text, std::string& error,
                                                                  std::optional<Screen>* screen) {
    std::vector<ScriptedPointer> out;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // This test must precede the comment skip, since the header starts with '#' too. It
        // matches by prefix, so "# screenshot" is taken for a header and rejected as malformed.
        if (line.rfind(kScreenHeader, 0) == 0) {
            std::optional<Screen> s = parseScreen(line);
            if (!s) {
                error = "line " + std::to_string(number) + ": expected \"# screen <width> <height> <dpi>\", got \"" +
                        line + "\"";
                return std::nullopt;
            }
            // A later header replaces an earlier one. Without any header `*screen` is left as the
            // caller set it.
            if (screen) *screen = s;
            continue;
        }
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(line);
        // Read wider than int so that the range check below runs before the narrowing cast; the
        // limit of 1'000'000'000 fits a 32-bit int.
        long long frame = -1;
        std::string type;
        float x = NAN, y = NAN;
        std::string rest;
        fields >> frame >> type >> x >> y;
        bool ok = !fields.fail() && !(fields >> rest) && frame >= 0 && frame <= 1'000'000'000 && std::isfinite(x) &&
                  std::isfinite(y);
        std::optional<PointerEvent::Type> t = typeOf(type);
        if (!ok || !t) {
            error = "line " + std::to_string(number) + ": expected \"<frame> down|move|up <x> <y>\", got \"" + line + "\"";
            return std::nullopt;
        }
        out.push_back({int(frame), {*t, {x, y}}});
    }
    return out;
}

void PointerRecorder::attach(Input& input) {
    input.setRecorder([this, &input](int frame, const PointerEvent& e) {
        // Taken once, at the first event, so later screen changes are not recorded and a run
        // without events saves no header.
        if (!screen_) screen_ = input.screen();
        events_.push_back({frame, e});
    });
}

bool PointerRecorder::save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << formatPointerRecording(events_, screen_);
    if (!out) {
        error = "could not write the recording to " + path;
        return false;
    }
    return true;
}

bool replayPointerRecording(Input& input, const std::string& path, std::string& error) {
    FileRead file = readRegularFile(path, kMaxRecordingBytes);
    if (file.status != FileRead::Status::Read) {
        error = "could not read the recording " + path + ": " +
                (file.status == FileRead::Status::Missing ? std::string("there is no such file") : file.error);
        return false;
    }
    std::optional<Screen> screen;
    std::optional<std::vector<ScriptedPointer>> events = parsePointerRecording(file.bytes, error, &screen);
    if (!events) {
        error = path + ": " + error;
        return false;
    }
    // The input is touched only once the whole file has parsed, so a bad recording leaves its
    // screen and script as they were.
    if (screen) {
        input.setScreen(*screen);
        input.pinDpi(screen->dpi);
    }
    input.setScript(std::move(*events));
    return true;
}

} // namespace bb
