// The bot plays the bonus level through the real game, as `beakball --headless --autoplay` does:
// from the bonus level itself and from the level before it, on into level 5 with the bonus
// coins in the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/save_file.h"
#include "log_capture.h"
#include "run_app.h"
#include "temp_folder.h"

using namespace bb;

TEST(BonusLevelRun, TheBotPokesACrateAndTheBonusCoinsReachTheSave) {
    struct Case {
        const char* level;
        const char* frames;
    };
    for (Case c : {Case{"4", "1200"}, Case{"3", "2400"}}) {
        test::TempFolder folder;
        test::LogCapture log;
        std::string data = folder.file("d");
        ASSERT_EQ(test::runBeakball({"--headless", "--level", c.level, "--autoplay", "--frames", c.frames, "--report",
                       folder.file("r.json"), "--data-dir", data}),
                  0);
        GameData saved = SaveFile::inDataFolder(data).load();
        // The bot may go on past level 5 from level 3; from level 4 it is still in level 5.
        bool fromBonus = std::string(c.level) == "4";
        EXPECT_GE(saved.level, 5) << "from level " << c.level << ": " << test::readBytes(folder.file("r.json"));
        if (fromBonus) {
            EXPECT_EQ(saved.level, 5);
        }
        EXPECT_EQ(saved.levelCoins, 0);
        // The bonus level pays 20 to 39 coins of tier 0, one each; earlier levels' come on top.
        EXPECT_GE(saved.coins, 20) << "from level " << c.level;
        if (fromBonus) {
            EXPECT_LE(saved.coins, 39);
        }
        EXPECT_EQ(saved.coinstring, saved.coins.get_str());
    }
}
