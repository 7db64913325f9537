// A save that cannot be written: play goes on from the record in memory, the player is told once
// why, and the next save tries the file again.
#include <gtest/gtest.h>

#include <cerrno>

#include "disk_full.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/ui/save_warning.h"
#include "game_in_folder.h"
#include "web_skips.h"

using namespace bb;

namespace {

struct UnsavedProgress : ::testing::Test, test::GameInFolder {
    GameBehaviour& gb() { return *GameBehaviour::gb; }
    SaveWarning* warning() { return engine.scene().findObjectOfType<SaveWarning>(); }
    bool bannerUp() { return warning() && warning()->banner && warning()->banner->activeSelf(); }
};

} // namespace

// Every scene start used to re-read the old file, so the player replayed the same level forever.
TEST_F(UnsavedProgress, AFullDiskKeepsTheRecordInMemoryAndSaysSoOnce) {
    SKIP_ON_WEB("file-size limit");
    openAt(2);
    frames(1);
    EXPECT_FALSE(bannerUp());
    {
        test::DiskFull full;
        gb().next();
        frames(3); // the interstitial, then the level reloads
        EXPECT_EQ(GameData::data.level, 3) << "the new level is played, not the saved one";
        ASSERT_TRUE(unsavedRecord(engine));
        ASSERT_TRUE(bannerUp());
        EXPECT_EQ(warning()->message->text, "Progress cannot be saved: the disk is full");
        seconds(6);
        EXPECT_FALSE(bannerUp()) << "a small note, not a wall";
        gb().next();
        frames(3);
        EXPECT_EQ(GameData::data.level, 4);
        EXPECT_FALSE(bannerUp()) << "told once, not at every level";
    }
    EXPECT_EQ(save().read().data.level, 2) << "the old save is whole";
    gb().next(); // space again: this save reaches the file
    EXPECT_FALSE(unsavedRecord(engine));
    EXPECT_EQ(save().read().data.level, 5);
    frames(3);
    EXPECT_EQ(GameData::data.level, 5);
}

TEST(SaveWarning, TheReasonFollowsTheErrorInEachLanguage) {
    struct Case {
        int error;
        std::string_view language;
        const char* text;
    };
    for (Case c : {Case{ENOSPC, "English", "Progress cannot be saved: the disk is full"},
                   Case{EDQUOT, "ChineseSimplified", "无法保存进度：磁盘已满"},
                   Case{EROFS, "ChineseTraditional", "無法儲存進度：資料夾是唯讀的"},
                   Case{EACCES, "German", "Progress cannot be saved: the data folder is read-only"},
                   Case{EIO, "English", "Progress cannot be saved: the save file cannot be written"}})
        EXPECT_STREQ(saveFailureText(c.error, c.language), c.text) << c.error << " " << c.language;
}
