#pragma once
// Pointer events with their frame numbers as a small text file, one event a line:
//   <frame> down|move|up <x> <y>
// Lines that are empty or start with '#' are skipped. Recording and replaying the same file
// repeats a headless run exactly.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace bb {

std::string formatPointerRecording(const std::vector<ScriptedPointer>& events);
/// The events of `text`; none and a message naming the first bad line when it does not parse.
std::optional<std::vector<ScriptedPointer>> parsePointerRecording(std::string_view text, std::string& error);

/// Keeps every pointer event the input applies, for writing out at the end of a run.
class PointerRecorder {
public:
    /// Installs itself as the input's recorder; the recorder must outlive the run.
    void attach(Input& input);
    const std::vector<ScriptedPointer>& events() const { return events_; }
    /// Writes the file; false and a message when it cannot.
    bool save(const std::string& path, std::string& error) const;

private:
    std::vector<ScriptedPointer> events_;
};

/// Reads a recording and scripts the input with it; false and a message when it cannot.
bool replayPointerRecording(Input& input, const std::string& path, std::string& error);

} // namespace bb
