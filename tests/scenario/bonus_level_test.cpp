// The bonus level in the whole game: the poke on a crate pays only the coins that reached the
// counter when the level moves on, and the next level follows in "main".
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/economy/bonus_crates.h"
#include "game/flow/game_behaviour.h"
#include "game/records/game_data.h"
#include "game_in_folder.h"

using namespace bb;

TEST(BonusLevel, MovingOnBanksOnlyTheCoinsThatReachedTheCounter) {
    // Seconds from the poke to the level's end: the ring's own 2.5 s, and an early end while
    // the coins are still popping out (pops last at least 0.5 s) or still on their way.
    for (float after : {BonusCrateMovement::kNextLevelDelay + 0.1f, 0.3f, 0.9f}) {
        test::GameInFolder game;
        game.openAt(4, GameData::fresh(), "Bonus_New");
        game.frames(2);
        BonusCrateMovement* ring = GameBehaviour::gb->level().bonusCrates.get();
        ASSERT_NE(ring, nullptr);
        size_t made = ring->coins.size();
        ring->hit(*ring->crates[0]);
        mpz_class arrived = 0;
        for (int f = 0; f < int(after * 60) && game.engine.scene().name() == "Bonus_New"; ++f) {
            arrived = GameData::data.levelCoins;
            game.frames(1);
        }
        if (game.engine.scene().name() == "Bonus_New") { // the early ends
            arrived = GameData::data.levelCoins;
            ring->nextLevel();
        }
        game.frames(60);
        GameData saved = game.save().load();
        EXPECT_EQ(game.engine.scene().name(), "main");
        EXPECT_EQ(saved.level, 5);
        EXPECT_EQ(saved.coins, arrived) << "ended " << after << " s after the poke";
        EXPECT_EQ(GameData::data.levelCoins, 0);
        if (after > BonusCrateMovement::kNextLevelDelay) {
            EXPECT_EQ(arrived, mpz_class(int(made)));
        }
        if (after < 0.5f) {
            EXPECT_EQ(arrived, 0);
        }
    }
}

TEST(BonusLevel, AQuestionMarkStandsOnEachSideOfTheBall) {
    test::GameInFolder game;
    game.openAt(4, GameData::fresh(), "Bonus_New");
    game.frames(2);
    std::vector<float> sides;
    for (GameObject* go : game.engine.scene().rootObjects())
        if (go->name() == "QuestionMark") sides.push_back(go->transform().position().x);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_LT(sides[0] * sides[1], 0) << "one left, one right";
}
