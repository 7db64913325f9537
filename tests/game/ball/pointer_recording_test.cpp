#include <gtest/gtest.h>

#include "game/ball/play_stats.h"
#include "game/ball/pointer_recording.h"
#include "temp_folder.h"

using namespace bb;

TEST(PointerRecording, RoundTrip) {
    std::vector<ScriptedPointer> events = {{3, {PointerEvent::Type::Down, {540, 1152}}},
                                           {4, {PointerEvent::Type::Move, {540, 852.5f}}},
                                           {8, {PointerEvent::Type::Up, {540, 852.5f}}}};
    std::string error;
    auto back = parsePointerRecording(formatPointerRecording(events), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 3u);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ((*back)[i].frame, events[i].frame);
        EXPECT_EQ((*back)[i].event.type, events[i].event.type);
        EXPECT_EQ((*back)[i].event.position, events[i].event.position);
    }
}

TEST(PointerRecording, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* line;
    };
    for (Case c : {Case{"1 down 2 3\n2 press 4 5\n", "line 2"}, {"x down 1 1\n", "line 1"}, {"1 up 2\n", "line 1"},
                   {"# ok\n\n-4 down 1 1\n", "line 3"}, {"1 down 1 1 extra\n", "line 1"}, {"1 down nan 1\n", "line 1"}}) {
        std::string error;
        EXPECT_FALSE(parsePointerRecording(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

// /dev/zero once ran the reader out of memory; a folder was read as an empty recording.
TEST(PointerRecording, OnlyARegularFileOfSaneSizeIsReplayed) {
    test::TempFolder folder;
    std::ofstream(folder / "huge.txt").put('#');
    std::filesystem::resize_file(folder / "huge.txt", (64u << 20) + 1); // sparse, costs no disk
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{"/nonexistent/dir/run.txt", "no such file"}, Case{"/dev/zero", "not a regular file"},
                          Case{folder.path.string(), "not a regular file"},
                          Case{folder.file("huge.txt"), "larger than"}}) {
        Input input;
        std::string error;
        EXPECT_FALSE(replayPointerRecording(input, c.path, error)) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PlayReport, Json) {
    PlayReport r;
    r.frames = 120;
    r.landings = {{"", 1}, {"perfect", 2}, {"we\"ird", 1}};
    r.accuracy = {1, 0, 2, 1};
    r.maxHeight = 33.756f;
    r.passedGoal = true;
    r.deaths = 1;
    r.score = 250;
    r.level = 3;
    EXPECT_EQ(toJson(r), "{\"frames\":120,\"landings\":{\"none\":1,\"perfect\":2,\"we\\\"ird\":1},\"accuracy\":[1,0,2,1],"
                         "\"maxHeight\":33.76,\"passedGoal\":true,\"deaths\":1,\"score\":250,\"level\":3}");
}
