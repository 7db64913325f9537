#pragma once
// Pointer events with their frame numbers as a small text file, one event a line:
//   <frame> down|move|up <x> <y>
// Lines that are empty or start with '#' are skipped, but for the header
//   # screen <width> <height> <dpi>
// that says which screen the pixels were recorded on. A replay takes that screen (its dpi decides
// how far a drag bends the stick), so a recording repeats its run exactly wherever it is played:
// headless, offscreen or in a window. A recording without the header replays on the screen at hand.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace bb {

std::string formatPointerRecording(const std::vector<ScriptedPointer>& events, std::optional<Screen> screen = {});
/// The events of `text`; none and a message naming the first bad line when it does not parse.
/// The header's screen goes to `screen` when there is one.
std::optional<std::vector<ScriptedPointer>> parsePointerRecording(std::string_view text, std::string& error,
                                                                  std::optional<Screen>* screen = nullptr);

/// Keeps every pointer event the input applies, for writing out at the end of a run.
class PointerRecorder {
public:
    /// Installs itself as the input's recorder; the recorder must outlive the run.
    void attach(Input& input);
    const std::vector<ScriptedPointer>& events() const { return events_; }
    /// The screen the first event was made on.
    const std::optional<Screen>& screen() const { return screen_; }
    /// Writes the file; false and a message when it cannot.
    bool save(const std::string& path, std::string& error) const;

private:
    std::vector<ScriptedPointer> events_;
    std::optional<Screen> screen_;
};

/// Reads a recording and scripts the input with it, on the recorded screen (its size, and its
/// dpi pinned) when the file names one; false and a message when it cannot.
bool replayPointerRecording(Input& input, const std::string& path, std::string& error);

} // namespace bb
