// The last poke of a real level, played through the input layer: the struck bonus block bursts,
// its coins reach the counter, the level ends by itself and the coins are in the save once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/ball/autoplay.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/bonus_block.h"
#include "game/records/game_data.h"
#include "game/records/save_file.h"
#include "game/scenes/game_scenes.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct Played {
    mpz_class burst = -1; ///< the struck block's value; -1 when no block was struck
    mpz_class before = 0; ///< the level's coins when the block was struck
    size_t coinsMade = 0;
    GameData saved;
    int frames = 0;
};

Played playLevel(int level) {
    test::GameInFolder game;
    Engine& engine = game.engine;
    SaveFile save = game.save();
    GameData start = GameData::fresh();
    start.level = level;
    save.save(start);
    engine.scenes().loadSceneNow(kLoaderScene);

    Played p;
    AutoplayBot bot(engine);
    for (; p.frames < 60 * 120 && save.load().level == level; ++p.frames) {
        bot.beforeFrame();
        engine.frame(1.0f / 60);
        GameBehaviour* gb = GameBehaviour::gb.get();
        if (gb && gb->lastPokedObj && p.burst < 0) {
            p.burst = gb->lastPokedObj->getComponent<BonusBlock>()->numCoinsBigInt;
            p.coinsMade = gb->coins.size();
            p.before = GameData::data.levelCoins;
        }
    }
    // A few more frames in the next level: nothing more may be paid in.
    for (int i = 0; i < 120; ++i)
        engine.frame(1.0f / 60);
    p.saved = save.load();
    return p;
}

} // namespace

TEST(BonusBurst, TheLastPokeOfALevelPaysTheStruckBlockIntoTheSaveOnce) {
    for (int level : {0, 20}) {
        Played p = playLevel(level);
        ASSERT_GE(p.burst, 0) << "level " << level << ": the last poke struck a bonus block within "
                              << p.frames << " frames";
        EXPECT_GT(p.coinsMade, 0u);
        EXPECT_LE(p.coinsMade, 25u);
        EXPECT_EQ(p.saved.level, level + 1) << "the level ended by itself";
        EXPECT_EQ(p.saved.coins, p.before + p.burst) << "level " << level << ": banked exactly once";
        EXPECT_EQ(p.saved.levelCoins, 0);
    }
}
