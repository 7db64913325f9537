// The shelf of display balls: slots filled in turn, pictures that never become the game's ball,
// and a shuffle that keeps every item.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/shop/simple_skins.h"
#include "game_in_folder.h"

using namespace bb;

TEST(SimpleSkins, ShowSkinFillsTheSlotsInTurnWithPicturesOnly) {
    test::GameInFolder game;
    game.engine.scenes().registerScene("shelf", [](Scene&) {});
    game.engine.scenes().loadSceneNow("shelf");
    Scene& s = game.engine.scene();
    SimpleSkins& shelf = s.createObject("shelf").addComponent<SimpleSkins>();
    // Two slots for the three ShowSkin calls below, so the last call has nowhere to go.
    for (int i = 0; i < 2; ++i) shelf.skinSlots.emplace_back(&s.createObject("slot").transform());
    shelf.ShowSkin(1);
    shelf.ShowSkin(29);
    shelf.ShowSkin(2); // no slot left
    EXPECT_FALSE(BallScript::ball) << "no display ball takes the game's ball's place";
    // The slots are inspected only after two frames, when the new balls' components have had the
    // chance to run.
    game.frames(2);
    for (auto& slot : shelf.skinSlots) {
        EXPECT_EQ(slot->childCount(), 1);
        EXPECT_FALSE(slot->gameObject().getComponentsInChildren<MeshRenderer>().empty());
        EXPECT_TRUE(slot->gameObject().getComponentsInChildren<BallScript>(true).empty());
    }
    // The call without a slot must not pass silently: a line naming SimpleSkins is expected in the
    // log.
    EXPECT_TRUE(game.log.contains("SimpleSkins"));
}

TEST(SimpleSkins, ShuffleKeepsEveryItemAndMovesSome) {
    // With 35 items a fair shuffle returns the original order once in 35! tries, so the inequality
    // below will not fail by chance.
    std::vector<int> items(35);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items;
    SimpleSkins::Shuffle(shuffled);
    EXPECT_NE(shuffled, items);
    // Sorting back to 0..34 exposes a lost or doubled item, which the length alone would not.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
}
