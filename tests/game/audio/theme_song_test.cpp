/*
 * Follows the music from text to sound: note names become frequencies, lines of notes become timed
 * notes, and the finished theme is judged by its measured levels. Times in the notation count in
 * eighths. Bad input is logged and skipped without shifting the notes that follow it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_levels.h"
#include "game/audio/score_notation.h"
#include "game/audio/theme_song.h"
#include "log_capture.h"

namespace bb {
namespace {

TEST(ScoreNotation, NamesNotesInEqualTemperament) {
    struct Case {
        const char* name;
        float hz;
    };
    // Each semitone multiplies the pitch by the twelfth root of 2. C4 lies nine semitones under
    // A4, so 440 x 2^(-9/12) = 261.626. C#4 and Db4 are the same key.
    for (Case c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.626f}, Case{"C#4", 277.183f},
                   Case{"Db4", 277.183f}, Case{"E2", 82.407f}, Case{"B3", 246.942f}})
        EXPECT_NEAR(noteHz(c.name).value_or(0), c.hz, 0.01f) << c.name;
    for (const char* bad : {"", "H4", "A", "A#", "a4", "A4x", "-"}) EXPECT_FALSE(noteHz(bad)) << bad;
}

TEST(ScoreNotation, LinesKeepTimeThroughRestsAndBadTokens) {
    test::LogCapture log;
    // Starting at 8, E5 lasts to 10, the rest to 11, G5 to 12, and the unknown X9 uses up two
    // more, so C6 begins at 14. D5/x yields no note.
    std::vector<ScoreNote> notes = parseNotes("E5/2 -/1 G5/1  X9/2 C6/4 D5/x", 8);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[0].start, 8);
    EXPECT_FLOAT_EQ(notes[0].length, 2);
    EXPECT_FLOAT_EQ(notes[1].start, 11) << "the rest keeps its eighth";
    EXPECT_FLOAT_EQ(notes[2].start, 14) << "an unknown pitch still takes its time";
    EXPECT_FLOAT_EQ(notes[2].hz, noteHz("C6").value());
    // 2 + 1 + 1 + 2 + 4 + 1 = 11.
    EXPECT_FLOAT_EQ(lineLength("E5/2 -/1 G5/1 X9/2 C6/4 D5/x"), 11) << "a malformed note counts as an eighth";
    EXPECT_TRUE(log.contains("malformed note \"D5/x\""));
    EXPECT_TRUE(log.contains("unknown pitch \"X9\""));
}

// The song cannot be listened to here, so it is measured: long enough to loop without tiring,
// loud enough to hear under the effects, never clipping and never falling silent.
TEST(ThemeSong, LoopsAMinuteAndMoreAtAnEvenLoudness) {
    std::shared_ptr<AudioClip> song = themeSong();
    ASSERT_TRUE(song);
    // The samples are read directly below, so they have to be made first.
    song->makeNow();
    EXPECT_GE(song->length(), 60.0f);
    EXPECT_EQ(themeSong(), song) << "made once for the run";
    // The excerpts last eight seconds, so the final one reads up to second 64; a start must lie at
    // least eight seconds before the song's end.
    for (float start : {0.0f, 30.0f, 56.0f}) {
        auto from = song->samples.begin() + long(start * float(song->sampleRate));
        auto excerpt = AudioClip::mono("excerpt", song->sampleRate, {from, from + 8 * song->sampleRate});
        AudioLevels levels = measureLevels(*excerpt);
        EXPECT_LT(levels.peak, 0.95f) << "from " << start << " s";
        EXPECT_EQ(levels.clippedSamples, 0);
        EXPECT_GT(toDecibels(levels.rms), -26.0f) << "from " << start << " s";
        EXPECT_LT(toDecibels(levels.rms), -14.0f) << "from " << start << " s";
        EXPECT_GT(toDecibels(levels.quietestRms), -36.0f) << "no silent half second from " << start << " s";
    }
    // The end runs into the start without a jump.
    float seam = song->samples.front() - song->samples.back();
    EXPECT_LT(std::fabs(seam), 0.1f);
}

} // namespace
} // namespace bb
