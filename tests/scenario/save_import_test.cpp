// A save handed to the game (the page's import): kept only when it reads as a save.
#include <gtest/gtest.h>

#include "app/save_import.h"
#include "game/records/game_data_xml.h"
#include "game/records/save_location.h"
#include "game_in_folder.h"

using namespace bb;

TEST(SaveImport, ASaveReplacesTheRecordAndAnythingElseChangesNothing) {
    test::GameInFolder game;
    SaveFile file = *saveFileOf(game.engine);
    GameData mine = GameData::fresh();
    mine.level = 3;
    ASSERT_TRUE(file.save(mine));

    for (const char* bad : {"", "not xml at all", "<GameData><level>x</level></GameData>"}) {
        EXPECT_NE(importSave(game.engine, bad).find("nothing was changed"), std::string::npos) << bad;
        EXPECT_EQ(file.read().data.level, 3) << bad;
    }

    GameData theirs = GameData::fresh();
    theirs.level = 11;
    theirs.coins = mpz_class("1000000000000000000000000000000000000000000000000000000000000");
    theirs.coinstring = theirs.coins.get_str(); // the file's form of the balance, as a save writes it
    EXPECT_EQ(importSave(game.engine, gameDataToXml(theirs)), "Save imported: level 12.");
    SaveRead kept = file.read();
    ASSERT_EQ(kept.status, SaveRead::Status::Loaded);
    EXPECT_EQ(kept.data.level, 11);
    EXPECT_EQ(kept.data.coins, theirs.coins);
}
