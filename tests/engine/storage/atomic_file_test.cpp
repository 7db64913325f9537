#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/atomic_file.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace bb;

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
    test::TempFolder dir;
    auto file = dir / "nested/deeper/save.dat";
    ASSERT_TRUE(writeFileAtomically(file, "first"));
    ASSERT_TRUE(writeFileAtomically(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(readWholeFile(file), std::string("sec\0ond", 7));
    EXPECT_FALSE(std::filesystem::exists(dir / "nested/deeper/save.dat.tmp"));
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
    test::TempFolder dir;
    auto file = dir / "save.dat";
    ASSERT_TRUE(writeFileAtomically(file, "precious"));
    // A folder where the temporary file must go makes the write fail (even for root).
    std::filesystem::create_directory(dir / "save.dat.tmp");
    test::LogCapture log;
    EXPECT_FALSE(writeFileAtomically(file, "replacement"));
    EXPECT_TRUE(log.contains("could not save")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(readWholeFile(file), "precious");
}

TEST(AtomicFile, RenameOntoAFolderFailsAndCleansUp) {
    test::TempFolder dir;
    std::filesystem::create_directory(dir / "occupied");
    test::LogCapture log;
    EXPECT_FALSE(writeFileAtomically(dir / "occupied", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "occupied.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "occupied"));
}

TEST(AtomicFile, ReadingAMissingFileIsQuietAndAFolderIsLogged) {
    test::TempFolder dir;
    test::LogCapture log;
    EXPECT_EQ(readWholeFile(dir / "absent"), std::nullopt);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(readWholeFile(dir.path), std::nullopt);
    EXPECT_TRUE(log.contains("could not read"));
}

TEST(AtomicFile, LeftoverTemporaryFileOrLinkIsReplacedNotWrittenThrough) {
    test::TempFolder dir;
    auto file = dir / "save.dat";
    std::ofstream(dir / "other.txt") << "untouched";
    std::filesystem::create_symlink(dir / "other.txt", dir / "save.dat.tmp");
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_EQ(readWholeFile(dir / "other.txt"), "untouched");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
}
