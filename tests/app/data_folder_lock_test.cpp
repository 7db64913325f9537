// Two instances on one data folder once took each other's temporary save file and lost saves;
// a second instance now stops before it touches the folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/folder_lock.h"
#include "log_capture.h"
#include "run_app.h"
#include "temp_folder.h"
#include "web_skips.h"

using namespace bb;

TEST(DataFolderLock, ASecondInstanceOnTheSameFolderStopsAndLeavesItAlone) {
    SKIP_ON_WEB("locks between processes");
    test::TempFolder folder;
    test::LogCapture log;
    const std::vector<std::string> args = {"--headless", "--frames", "2", "--level", "3", "--data-dir", folder.file("data")};
    {
        FolderLock::Taken running = FolderLock::take(folder / "data"); // the first instance
        ASSERT_TRUE(running.lock);
        EXPECT_EQ(test::runBeakball(args), 1);
        EXPECT_FALSE(std::filesystem::exists(folder / "data/poke.dat")) << "--level was not written";
    }
    EXPECT_EQ(test::runBeakball(args), 0) << "alone on the folder it runs";
    EXPECT_TRUE(std::filesystem::exists(folder / "data/poke.dat"));
}
