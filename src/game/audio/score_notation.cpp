/*
 * Turns a line of PITCH/EIGHTHS words into timed frequencies. parseNotes() and lineLength() both
 * read the line through forEachToken(), so they count the same eighths even where a word is
 * malformed. noteHz() finds a pitch by its distance in semitones from A4.
 */
#include "game/audio/score_notation.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/log/log.h"

namespace bb {

namespace {

struct Token {
    std::string_view pitch; // "-" for a rest
    float length = 1;
};

// Splits at spaces; each word is "PITCH/EIGHTHS".
template <class F> void forEachToken(std::string_view line, F&& f) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = line.find(' ', i);
        if (end == std::string_view::npos) end = line.size();
        std::string_view word = line.substr(i, end - i);
        size_t slash = word.find('/');
        Token t{word.substr(0, slash), 0};
        int eighths = 0;
        std::string_view count = slash == std::string_view::npos ? std::string_view{} : word.substr(slash + 1);
        auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), eighths);
        // The whole count must be a positive number: "E5" fails for having none, "E5/2x" for the
        // leftover x, and "E5/0" for its value.
        if (ec != std::errc{} || ptr != count.data() + count.size() || eighths <= 0) {
            logWarning("a tune has a malformed note \"" + std::string(word) + "\"");
            t = {"-", 1};
        } else {
            t.length = float(eighths);
        }
        f(t);
        i = end;
    }
}

} // namespace

std::optional<float> noteHz(std::string_view name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    // An accidental may cross the octave: "Cb4" gives semitone -1, which is the pitch of B3.
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    int octave = 0;
    auto [ptr, ec] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    if (ec != std::errc{} || ptr != name.data() + name.size() || at == name.size()) return std::nullopt;
    // Octaves start at C, and A lies 9 semitones above it: C5 gives 12 + 0 - 9 = 3, about 523.25
    // Hz.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::exp2(float(fromA4) / 12.0f);
}

std::vector<ScoreNote> parseNotes(std::string_view line, float start) {
    std::vector<ScoreNote> notes;
    float at = start;
    forEachToken(line, [&](const Token& t) {
        if (t.pitch != "-") {
            if (auto hz = noteHz(t.pitch))
                notes.push_back({at, t.length, *hz});
            else
                logWarning("a tune has an unknown pitch \"" + std::string(t.pitch) + "\"");
        }
        // Time moves on for rests and unknown pitches too, so later notes keep their place.
        at += t.length;
    });
    return notes;
}

float lineLength(std::string_view line) {
    float total = 0;
    forEachToken(line, [&](const Token& t) { total += t.length; });
    return total;
}

} // namespace bb
