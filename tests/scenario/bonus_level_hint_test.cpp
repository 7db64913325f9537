// The bonus level tells a new player what to do: its hint is up on entry, in the player's
// language, and goes once the first poke lands on a crate.
#include <gtest/gtest.h>

#include "engine/app/app_info.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/ball/autoplay.h"
#include "game/economy/bonus_crates.h"
#include "game/flow/game_behaviour.h"
#include "game/ui/bonus_level_hint.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct BonusLevelHintFlow : ::testing::Test, test::GameInFolder {
    BonusLevelHint* hint() { return engine.scene().findObjectOfType<BonusLevelHint>(); }
    /// Plays as the bot does, through the pointer, until the stick lands on a crate.
    bool pokeACrate(BonusCrateMovement& ring) {
        AutoplayBot player(engine);
        for (int f = 0; f < 600 && !ring.wasHit(); ++f) {
            player.beforeFrame();
            frames(1);
        }
        return ring.wasHit();
    }
};

} // namespace

TEST_F(BonusLevelHintFlow, ShowsOnEntryAndGoesAtTheFirstPokeOnACrate) {
    openAt(4, GameData::fresh(), "Bonus_New");
    frames(40);
    ASSERT_TRUE(hint());
    EXPECT_TRUE(hint()->showing());
    EXPECT_EQ(hint()->caption->text, "Pull down, let go, then tap to poke a crate!");
    ASSERT_TRUE(pokeACrate(*GameBehaviour::gb->bonusCrates));
    seconds(0.3f);
    EXPECT_FALSE(hint()->showing());
}

TEST_F(BonusLevelHintFlow, SpeaksThePlayersLanguage) {
    engine.service<AppInfo>()->setLanguageOverride("zh-Hant");
    openAt(14, GameData::fresh(), "Bonus_New");
    frames(2);
    ASSERT_TRUE(hint());
    EXPECT_EQ(hint()->caption->text, "下拉、鬆手,再點擊刺破木箱!");
}

TEST_F(BonusLevelHintFlow, OrdinaryLevelsHaveNone) {
    openAt(3);
    frames(2);
    EXPECT_FALSE(hint());
}
