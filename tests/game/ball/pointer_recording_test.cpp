/*
 * Covers the text format for recorded touches and the JSON report of a play session. A recording
 * is formatted, parsed back and replayed into an Input; an optional screen header also fixes the
 * dpi during the replay. Malformed text and unsuitable paths must be refused with a message that
 * says where or why.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/ball/play_stats.h"
#include "game/ball/pointer_recording.h"
#include "temp_folder.h"

using namespace bb;

TEST(PointerRecording, RoundTrip) {
    std::vector<ScriptedPointer> events = {{3, {PointerEvent::Type::Down, {540, 1152}}},
                                           {4, {PointerEvent::Type::Move, {540, 852.5f}}},
                                           {8, {PointerEvent::Type::Up, {540, 852.5f}}}};
    std::string error;
    std::optional<Screen> screen;
    // The header's screen comes back through the last argument, apart from the events.
    auto back = parsePointerRecording(formatPointerRecording(events, Screen{540, 960, 160}), error, &screen);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 540);
    EXPECT_EQ(screen->height, 960);
    EXPECT_EQ(screen->dpi, 160);
    ASSERT_EQ(back->size(), 3u);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ((*back)[i].frame, events[i].frame);
        EXPECT_EQ((*back)[i].event.type, events[i].event.type);
        EXPECT_EQ((*back)[i].event.position, events[i].event.position);
    }
}

// Recordings from before the screen header replay on the screen at hand, as they always did.
TEST(PointerRecording, WithoutAHeaderNoScreenIsPinned) {
    test::TempFolder folder;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // replay opens it. Its first line is an ordinary comment, not a screen header.
    std::ofstream(folder / "old.txt") << "# beakball pointer recording: frame type x y\n3 down 540 1152\n";
    Input input;
    input.setScreen({1080, 1920, 300});
    std::string error;
    ASSERT_TRUE(replayPointerRecording(input, folder.file("old.txt"), error)) << error;
    EXPECT_FALSE(input.dpiPinned());
    EXPECT_EQ(input.screen().height, 1920);

    std::ofstream(folder / "new.txt") << "# screen 540 960 160.000\n3 down 270 576\n";
    ASSERT_TRUE(replayPointerRecording(input, folder.file("new.txt"), error)) << error;
    // Set after the replay on purpose: the later 320 must not displace the 160 from the header.
    input.setScreen({1080, 1920, 320}); // what a window of another size would report
    EXPECT_EQ(input.screen().dpi, 160) << "the recorded dpi holds";
}

TEST(PointerRecording, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* line;
    };
    for (Case c : {Case{"1 down 2 3\n2 press 4 5\n", "line 2"}, {"x down 1 1\n", "line 1"}, {"1 up 2\n", "line 1"},
                   {"# ok\n\n-4 down 1 1\n", "line 3"}, {"1 down 1 1 extra\n", "line 1"}, {"1 down nan 1\n", "line 1"},
                   {"# x\n# screen 540 960\n", "line 2"}, {"# screen 0 960 160\n", "line 1"},
                   {"# screen 540 960 -1\n", "line 1"}, {"# screen 99999 960 160\n", "line 1"}}) {
        std::string error;
        EXPECT_FALSE(parsePointerRecording(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

// /dev/zero once ran the reader out of memory; a folder was read as an empty recording.
TEST(PointerRecording, OnlyARegularFileOfSaneSizeIsReplayed) {
    test::TempFolder folder;
    // Creates the file first, because resize_file needs an existing one.
    std::ofstream(folder / "huge.txt").put('#');
    // 64 x 1048576 + 1 bytes, one more than 64 MiB.
    std::filesystem::resize_file(folder / "huge.txt", (64u << 20) + 1); // sparse, costs no disk
    struct Case {
        std::string path;
        const char* reason;
    };
    // These cover a missing path, a device, a folder and an oversized file.
    for (const Case& c : {Case{"/nonexistent/dir/run.txt", "no such file"}, Case{"/dev/zero", "not a regular file"},
                          Case{folder.path.string(), "not a regular file"},
                          Case{folder.file("huge.txt"), "larger than"}}) {
        Input input;
        std::string error;
        EXPECT_FALSE(replayPointerRecording(input, c.path, error)) << c.path;
        // The message has to name the path as well as the reason.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PlayReport, Json) {
    PlayReport r;
    r.frames = 120;
    // The quote inside the last name must come out escaped, or the JSON would break.
    r.landings = {{"", 1}, {"perfect", 2}, {"we\"ird", 1}};
    r.accuracy = {1, 0, 2, 1};
    // Rounded to two decimals, so 33.756 is written as 33.76.
    r.maxHeight = 33.756f;
    r.passedGoal = true;
    r.deaths = 1;
    r.score = 250;
    r.level = 3;
    r.scene = "LV10";
    r.levelsCompleted = 2;
    r.homeVisits = 1;
    r.giftBoxesBought = 4;
    r.longestStall = 700;
    r.longestClimbStall = 1500;
    // Compares the complete text, so the order of the fields and the lack of spaces are part of
    // the format.
    EXPECT_EQ(toJson(r), "{\"frames\":120,\"landings\":{\"none\":1,\"perfect\":2,\"we\\\"ird\":1},\"accuracy\":[1,0,2,1],"
                         "\"maxHeight\":33.76,\"passedGoal\":true,\"deaths\":1,\"score\":250,\"level\":3,\"scene\":\"LV10\","
                         "\"levelsCompleted\":2,\"homeVisits\":1,\"giftBoxesBought\":4,\"longestStall\":700,"
                         "\"longestClimbStall\":1500}");
}
