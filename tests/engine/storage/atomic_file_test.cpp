/*
 * Checks that a save replaces the old file as a whole or leaves it alone, and that a read returns
 * exact bytes or nothing. Tests work in a temporary folder and compare both the content and the
 * list of names, since a leftover temporary file would show only in the list. Failures are
 * provoked with a file-size limit, a folder in the way, a planted link and competing threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "disk_full.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "web_skips.h"

using namespace bb;

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
    test::TempFolder dir;
    auto file = dir / "nested/deeper/save.dat";
    ASSERT_TRUE(writeFileAtomically(file, "first"));
    // The length is given because a plain literal would end at the zero byte after "sec".
    ASSERT_TRUE(writeFileAtomically(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(readWholeFile(file), std::string("sec\0ond", 7));
    EXPECT_EQ(dir.names("nested/deeper"), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
    SKIP_ON_WEB("file-size limit");
    test::TempFolder dir;
    auto file = dir / "save.dat";
    ASSERT_TRUE(writeFileAtomically(file, "precious"));
    test::LogCapture log;
    {
        test::DiskFull full;
        // Cleared first so that an error left by an earlier call cannot satisfy the check below.
        errno = 0;
        EXPECT_FALSE(writeFileAtomically(file, "replacement"));
        EXPECT_EQ(errno, EFBIG) << "the caller learns why";
    }
    EXPECT_TRUE(log.contains("could not save")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(readWholeFile(file), "precious");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFile, RenameOntoAFolderFailsAndCleansUp) {
    test::TempFolder dir;
    std::filesystem::create_directory(dir / "occupied");
    test::LogCapture log;
    EXPECT_FALSE(writeFileAtomically(dir / "occupied", "x"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"occupied"});
    EXPECT_TRUE(std::filesystem::is_directory(dir / "occupied"));
}

TEST(AtomicFile, ReadingAMissingFileIsQuietAndAFolderIsLogged) {
    test::TempFolder dir;
    test::LogCapture log;
    EXPECT_EQ(readWholeFile(dir / "absent"), std::nullopt);
    // Has to come before the folder is read, because that read does log.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(readWholeFile(dir.path), std::nullopt);
    EXPECT_TRUE(log.contains("could not read"));
}

TEST(AtomicFile, ALinkPlantedAtTheTemporaryNameIsReplacedNotWrittenThrough) {
    test::TempFolder dir;
    std::ofstream(dir / "other.txt") << "untouched";
    std::filesystem::create_symlink(dir / "other.txt", dir / "save.dat.tmp");
    // Opening the name as it stands would follow the link and overwrite other.txt, so the link
    // itself must go first.
    ASSERT_TRUE(writeSynced(dir / "save.dat.tmp", "new"));
    EXPECT_EQ(readWholeFile(dir / "save.dat.tmp"), "new");
    EXPECT_EQ(readWholeFile(dir / "other.txt"), "untouched");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "save.dat.tmp"));
}

// Two writers once shared one fixed temporary name: one renamed the other's half-written file
// into place, or found it gone, and saves were lost.
TEST(AtomicFile, ConcurrentWritersOfOneFileEachReplaceItWhole) {
    SKIP_ON_WEB("threads");
    test::TempFolder dir;
    auto file = dir / "save.dat";
    constexpr int kWriters = 6, kWrites = 60;
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            // Each writer's content is long and its own, so a mix of two would show.
            const std::string bytes(20000 + w, char('a' + w));
            for (int i = 0; i < kWrites; ++i)
                if (!writeFileAtomically(file, bytes)) ++failed;
        });
    // The final read must wait until no writer can still replace the file.
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failed, 0);
    std::optional<std::string> last = readWholeFile(file);
    ASSERT_TRUE(last);
    ASSERT_GE(last->size(), 20000u);
    // Rebuilds the expected content from the length and first byte: a file starting with 'c' must
    // be 'c' to its end.
    EXPECT_EQ(*last, std::string(last->size(), last->front())) << "one writer's bytes, whole";
    EXPECT_EQ(dir.names(), std::vector<std::string>{"save.dat"});
}
