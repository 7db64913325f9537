#pragma once
// A compact way to write tunes in code: "E5/2 G5/1 -/1 C6/4" is E5 for two eighths, G5 for one,
// an eighth's rest, then C6 for half a bar. Names are a letter, an optional '#' or 'b' and an
// octave (A4 = 440 Hz).
#include <optional>
#include <string_view>
#include <vector>

namespace bb {

/// One sounding note of a line, in eighths from the line's start.
struct ScoreNote {
    float start = 0;  ///< eighths
    float length = 0; ///< eighths
    float hz = 0;
};

/// The frequency of a note name, equal temperament; none for a name that is not one.
std::optional<float> noteHz(std::string_view name);

/// The notes of `line` starting at eighth `start`; rests leave gaps. A malformed token is
/// logged and skipped, as a rest of one eighth.
std::vector<ScoreNote> parseNotes(std::string_view line, float start = 0);

/// The total length of `line` in eighths.
float lineLength(std::string_view line);

} // namespace bb
