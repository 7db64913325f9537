// The level objects in the real "main" scene, played by the bot through the input layer: coins
// are taken on the way up, blocks far below crumble into pieces, crates break, checkpoints are
// taken.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/ball/autoplay.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/placed_by.h"
#include "game/objects/block_behaviour.h"
#include "game/objects/checkpoint_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/records/game_data.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct MainScene : ::testing::Test, test::GameInFolder {
    void play(int level, int frames) {
        openAt(level);
        AutoplayBot bot(engine);
        // Stops once the level is completed, while its scene is still there to look at.
        for (int i = 0; i < frames && GameData::data.level == level; ++i) {
            bot.beforeFrame();
            engine.frame(1.0f / 60);
        }
    }
    template <class T> std::vector<T*> placed(std::string_view source) {
        std::vector<T*> out;
        for (PlacedBy* p : engine.scene().findObjectsOfType<PlacedBy>(true))
            if (p->source == source)
                if (T* t = p->gameObject().getComponent<T>()) out.push_back(t);
        return out;
    }
};

} // namespace

TEST_F(MainScene, TheClimbTakesTheCoinsOnTheWay) {
    play(3, 60 * 8);
    ASSERT_TRUE(GameBehaviour::gb);
    EXPECT_GE(GameData::data.levelCoins, 3) << "the coins up the middle of the column";
}

TEST_F(MainScene, BlocksFarBelowCrumbleWhereTheLevelKeepsThem) {
    play(19, 60 * 15);
    int crumbled = 0;
    for (BlockBehaviour* b : placed<BlockBehaviour>("block")) crumbled += !b->cube->activeSelf();
    EXPECT_GE(crumbled, 5);
}

TEST_F(MainScene, CheckpointsAreTakenOnTheWay) {
    play(8, 60 * 10);
    auto checkpoints = placed<CheckpointBehaviour>("checkpoint");
    ASSERT_FALSE(checkpoints.empty());
    EXPECT_TRUE(checkpoints[0]->activated);
    EXPECT_TRUE(GameBehaviour::gb->curCheckpoint);
}

TEST_F(MainScene, CratesUnderTheStickBreak) {
    play(5, 60 * 20);
    int broken = 0;
    for (CrateBehaviour* c : placed<CrateBehaviour>("crateTemplate")) broken += !c->crateWhole->activeSelf();
    EXPECT_GE(broken, 1);
}
