// The ball's ports are required connections: in every gameplay scene the game assembles (a
// level, the bonus level, the home tower), every one has its handler.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "game/ball/ball_stage.h"
#include "game/records/game_data.h"
#include "game/scenes/home_scene.h"
#include "game_in_folder.h"

using namespace bb;

TEST(BallPorts, EveryPortIsConnectedInEveryGameplayScene) {
    struct Case {
        const char* scene;
        int level;
    };
    for (Case c : {Case{"main", 3}, Case{"Bonus_New", 4}, Case{kHomeScene, 9}}) {
        test::GameInFolder game;
        game.openAt(c.level, GameData::fresh(), c.scene);
        ASSERT_EQ(game.engine.scene().name(), c.scene);
        const BallStage& stage = game.engine.scene().system<BallStage>();
        EXPECT_GE(stage.ports.size(), 20u);
        for (const PortBase* p : stage.ports) EXPECT_TRUE(p->connected()) << c.scene << ": " << p->name();
    }
}
