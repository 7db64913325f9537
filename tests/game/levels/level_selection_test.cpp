/*
 * Checks which layout a level number leads to and how the top of the finished tower is dressed.
 * SetupLevel takes the level from GameData and leaves its choice in builtLayout, where -1 means
 * that nothing was built. The finishing tests then look at the goal, chest, finish line, bonus
 * column and legs. GameData::data is shared by all worlds and reset by each new one, so a test
 * must finish with one world's level before it makes the next.
 */
#include <set>

#include "engine/scene/game_object.h"
#include "game/objects/bonus_block.h"
#include "game/records/game_data.h"
#include "level_fixture.h"

using namespace bb;
using bb::test::LevelWorld;

namespace {

// True for 14, 19, 24 and so on in steps of five. Layouts 4 and 9 have the same remainder but fall
// below the limit and do not count as bosses.
bool isBossLayout(int layout) { return layout > 13 && layout % 5 == 4; }

// The layout numbers GetRandomLevel gives over many draws.
std::set<int> randomLayouts(LevelWorld& w, int limit) {
    // With a limit of 40 there are 33 layouts to find, so 2000 draws give about 60 for each. A
    // much smaller number could miss one by chance and fail the exact count in the test below.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(w.building().GetRandomLevel(limit));
    return seen;
}

} // namespace

TEST(LevelSelection, ManualLevelsBuildTheirOwnLayout) {
    struct Case {
        int level;
        const char* cohort;
        int layout;
        bool boss;
    };
    // The cohort can change the result for the same number. SpreadOutLevels turns level 30 into
    // layout 25 but leaves 69 alone, and NewLevels gives 45 its own layout, where a player without
    // a cohort gets a random early one.
    const Case cases[] = {
        {9, nullptr, 9, false},     {139, nullptr, 139, true},  {0, nullptr, 0, false},
        {59, nullptr, 59, true},    {149, nullptr, 149, false}, {199, nullptr, 199, true},
        {30, "SpreadOutLevels", 25, false}, {45, "NewLevels", 45, false}, {69, "SpreadOutLevels", 69, true},
    };
    for (const Case& c : cases) {
        // The null pointer is turned into an empty optional here, because a std::string must not
        // be built from a null pointer.
        LevelWorld w(c.level, c.cohort ? std::optional<std::string>(c.cohort) : std::nullopt);
        w.building().SetupLevel();
        EXPECT_EQ(w.building().builtLayout, c.layout) << "level " << c.level;
        EXPECT_EQ(w.building().bossLevel, c.boss) << "level " << c.level;
    }
}

TEST(LevelSelection, ManualLevelRules) {
    LevelWorld w(0);
    Building& b = w.building();
    // With a limit of 40, everything checked below it is manual and 40 is the first that is not.
    // Above the limit single numbers still qualify, such as 44, 50, 99 and 189, while 45, 100 and
    // 104 do not.
    EXPECT_TRUE(b.IsManualLevel(40, 9));
    EXPECT_TRUE(b.IsManualLevel(40, 39));
    EXPECT_FALSE(b.IsManualLevel(40, 40));
    EXPECT_FALSE(b.IsManualLevel(40, 45));
    EXPECT_TRUE(b.IsManualLevel(40, 44));
    EXPECT_TRUE(b.IsManualLevel(40, 99));
    EXPECT_FALSE(b.IsManualLevel(40, 104));
    EXPECT_TRUE(b.IsManualLevel(40, 50));
    EXPECT_TRUE(b.IsManualLevel(40, 189));
    EXPECT_FALSE(b.IsManualLevel(40, 100));
    // Has to come last: the rule also reads the player's level from the shared data, so from here
    // on even 300 counts as manual.
    GameData::data.level = 114;
    EXPECT_TRUE(b.IsManualLevel(40, 300)) << "the player's bonus level counts whatever is passed";
}

TEST(LevelSelection, RandomLayoutsAvoidUnderwaterAndBosses) {
    LevelWorld w(45);
    std::set<int> seen = randomLayouts(w, 40);
    EXPECT_EQ(seen.size(), 40u - 7) << "all but 38 and the bosses 14, 19, 24, 29, 34, 39";
    for (int l : seen) {
        EXPECT_NE(l, 38);
        EXPECT_FALSE(isBossLayout(l)) << l;
        EXPECT_TRUE(l >= 0 && l < 40);
    }
    // The same limit is used again, so the only difference is the level itself, 69 being a boss
    // level.
    LevelWorld boss(69);
    std::set<int> bossSeen = randomLayouts(boss, 40);
    EXPECT_TRUE(bossSeen.count(19)) << "a boss level may draw boss layouts";
    EXPECT_FALSE(bossSeen.count(38));
}

TEST(LevelSelection, BonusLevelNumbersLeaveTheirLayoutToLaterLevels) {
    // Level 44 is a bonus level and builds nothing here; its layout is the boss entry that
    // level 139 shares.
    LevelWorld w(44);
    w.building().SetupLevel();
    EXPECT_EQ(w.building().builtLayout, -1);
    // Layout 44 is asked for directly, since SetupLevel at level 44 has just been shown to build
    // nothing.
    LevelWorld direct(43);
    direct.building().generateLevel(44);
    EXPECT_TRUE(direct.building().bossLevel);
    EXPECT_TRUE(direct.building().noBranch);
    EXPECT_EQ(direct.placed("movingBlock").size(), 7u + 8u);
}

TEST(LevelSelection, Level45GetsARandomEarlyLayout) {
    LevelWorld w(45);
    w.building().SetupLevel();
    int l = w.building().builtLayout;
    EXPECT_TRUE(l >= 0 && l < 40 && l != 38 && !isBossLayout(l)) << l;
}

TEST(LevelSelection, Level790AlwaysPlaysLayout1) {
    LevelWorld w(790);
    w.building().SetupLevel();
    EXPECT_EQ(w.building().builtLayout, 1);
}

TEST(LevelSelection, BonusLevelsBuildNothing) {
    LevelWorld w(104);
    w.building().SetupLevel();
    EXPECT_EQ(w.building().builtLayout, -1);
    EXPECT_TRUE(w.placed("block").empty());
    EXPECT_FALSE(w.gb().finishLine->activeSelf());
    EXPECT_FALSE(w.gb().confettiCone1->activeSelf());
    EXPECT_FALSE(w.gb().confettiCone2->activeSelf());
    // Agrees with the leg rule used for towers with a column, bonusY + 4.45, when bonusY is 0.
    EXPECT_FLOAT_EQ(w.gb().leg1->transform().localScale().y, 4.45f) << "the legs are still sized";
    LevelWorld detour(7);
    // Level 7 is an ordinary level, so the flag alone must stop the building. It has to be set
    // after the world is made, because the constructor replaces the data with a fresh record.
    GameData::data.goToBonusLevel = true;
    detour.building().SetupLevel();
    EXPECT_EQ(detour.building().builtLayout, -1);
}

TEST(LevelSelection, SpreadOutLevels) {
    struct Case {
        int level;
        int exact;  // -1: a random draw below `limit`
        int limit;
    };
    // Random levels are slipped in between, so later numbers fall further behind: 12 gives 10 (2
    // back), 25 gives 20 (5 back), 40 gives 30 (10 back) and 55 gives 40 (15 back). Levels such as
    // 34, 44 and 54 keep their own number. Random rows name the exclusive upper limit in the last
    // column.
    const Case cases[] = {
        {5, 5, 0},   {38, 38, 0}, {44, 44, 0}, {10, -1, 10}, {11, -1, 10}, {12, 10, 0}, {21, 19, 0},
        {22, -1, 20}, {25, 20, 0}, {30, 25, 0}, {34, 34, 0}, {35, -1, 30}, {48, -1, 38}, {40, 30, 0},
        {47, 37, 0}, {50, -1, 40}, {54, 54, 0}, {55, 40, 0}, {101, 86, 0},
    };
    for (const Case& c : cases) {
        LevelWorld w(c.level, "SpreadOutLevels");
        // Repeating gives the random rows fifty draws to stay within their limits, and shows that
        // the fixed rows never vary.
        for (int i = 0; i < 50; ++i) {
            int r = w.building().SpreadOutUniqueLevels(47, c.level);
            if (c.exact >= 0) {
                EXPECT_EQ(r, c.exact) << "level " << c.level;
            } else {
                EXPECT_TRUE(r >= 0 && r < c.limit && r != 38) << "level " << c.level << " gave " << r;
                EXPECT_FALSE(isBossLayout(r)) << "level " << c.level << " gave " << r;
            }
        }
    }
}

TEST(LevelFinishing, ChestLevelsKeepTheGoalAndStackNoColumn) {
    LevelWorld w(9);
    w.building().SetupLevel();
    GameBehaviour& gb = w.gb();
    EXPECT_TRUE(w.placed("bonusBlockTemplate").empty());
    ASSERT_EQ(w.placed("chestTemplate").size(), 1u);
    EXPECT_EQ(gb.theChest.get(), w.placed("chestTemplate")[0]);
    EXPECT_FALSE(gb.theChest->activeSelf());
    // On a chest level the goal has its full size and the finish line is off. Levels with a bonus
    // column are the reverse: the goal is scaled to zero and the finish line is on.
    EXPECT_EQ(gb.goal->transform().localScale(), Vec3::one());
    EXPECT_FALSE(gb.finishLine->activeSelf());
    EXPECT_TRUE(w.building().giftPlatform->activeSelf());
    EXPECT_EQ(gb.theChest->transform().position(), (Vec3{0, 200, 10}));
    ASSERT_EQ(w.placed("homeTowerTemplate").size(), 1u) << "early levels preview the tall home tower";
    EXPECT_EQ(w.placed("homeTowerTemplate")[0]->transform().position(), (Vec3{0, 200.5f, 103.5f}));
    LevelWorld later(19);
    later.building().SetupLevel();
    EXPECT_EQ(later.placed("homeTowerTemplateShorter").size(), 1u);
    EXPECT_FLOAT_EQ(later.gb().goalY, 200) << "level 19 puts its goal at 200";
}

TEST(LevelFinishing, OtherLevelsStackABonusColumnOverTheFinishLine) {
    LevelWorld w(0);
    w.building().SetupLevel();
    GameBehaviour& gb = w.gb();
    EXPECT_EQ(gb.goal->transform().localScale(), Vec3::zero());
    EXPECT_TRUE(gb.finishLine->activeSelf());
    EXPECT_FALSE(w.building().giftPlatform->activeSelf());
    EXPECT_EQ(gb.finishLine->transform().position(), (Vec3{0, 150, 3.4f}));
    EXPECT_EQ(gb.portal->transform().position(), (Vec3{0, 150, 0}));
    EXPECT_EQ(gb.confettiCone1->transform().position(), (Vec3{-2.65f, 150.5f, 4}));
    auto column = w.placed("bonusBlockTemplate");
    ASSERT_FALSE(column.empty());
    // Starts at the finish line's height. Each block must begin at or above the end of the one
    // before, so gaps pass and overlaps fail. This relies on placed() returning the column from
    // the bottom up.
    float top = 150;
    for (GameObject* go : column) {
        auto* bonus = go->getComponent<BonusBlock>();
        float h = bonus->cube->transform().localScale().y;
        EXPECT_GE(go->transform().position().y, top);
        EXPECT_FLOAT_EQ(go->transform().position().z, 6);
        top = go->transform().position().y + h;
    }
    // Both legs follow bonusY, which is why they are checked after the column. For a bonusY of 160
    // the scale would be 164.45 and the centre 160 * 0.5 - 2.25 = 77.75.
    EXPECT_FLOAT_EQ(w.gb().leg1->transform().localScale().y, w.building().bonusY + 4.45f);
    EXPECT_EQ(w.gb().leg2->transform().position(), (Vec3{2, w.building().bonusY * 0.5f - 2.25f, 6}));
    EXPECT_TRUE(gb.blocks.empty()) << "the list is emptied unless the layout keeps it";
}

TEST(LevelFinishing, EarlyLevelsUseTheFirstFourColumnPatterns) {
    // Every pattern has its own block count (13, 9, 3, 11 for the first four; 5, 5, 9 after),
    // and the values tell 1 from 6.
    std::set<std::vector<int>> early = {{5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 5},
                                        {2, 4, 8, 4, 2, 4, 8, 4, 2},
                                        {5, 5, 10},
                                        {2, 5, 10, 25, 5, 100, 5, 25, 10, 5, 2}};
    std::set<std::vector<int>> seenLate;
    // Level 4 is left out here, just as the loop further down skips each number with remainder 4
    // by five. Level 9 shows why: such a level can end in a chest and stack no column.
    for (int level : {0, 1, 2, 3, 5, 6, 7, 8}) {
        LevelWorld w(level);
        w.building().SetupLevel();
        std::vector<int> values;
        for (GameObject* go : w.placed("bonusBlockTemplate")) values.push_back(go->getComponent<BonusBlock>()->numCoins);
        EXPECT_TRUE(early.count(values)) << "level " << level;
    }
    // Forty levels remain between 10 and 59 after the skip. A single column outside the early set
    // is enough to pass.
    for (int level = 10; level < 60; ++level) {
        if (level % 5 == 4) continue;
        LevelWorld w(level);
        w.building().SetupLevel();
        std::vector<int> values;
        for (GameObject* go : w.placed("bonusBlockTemplate")) values.push_back(go->getComponent<BonusBlock>()->numCoins);
        if (!early.count(values)) seenLate.insert(values);
    }
    EXPECT_FALSE(seenLate.empty()) << "later levels draw from all seven patterns";
}

TEST(LevelFinishing, LeglessLevelsHangTheTopOnTheLastDropTower) {
    LevelWorld w(5);
    w.building().SetupLevel();
    // Pieces come back in the order they were placed, so the last one is the tower that the goal,
    // finish line and bonus blocks must hang on.
    GameObject* tower = w.placed("dropTowerTemplate").back();
    EXPECT_FALSE(w.gb().leg1->activeSelf());
    EXPECT_EQ(w.gb().goal->transform().parent(), &tower->transform());
    EXPECT_EQ(w.gb().finishLine->transform().parent(), &tower->transform());
    for (GameObject* go : w.placed("bonusBlockTemplate")) EXPECT_EQ(go->transform().parent(), &tower->transform());
    LevelWorld path(30);
    path.building().SetupLevel();
    EXPECT_FALSE(path.building().finalTowerSegment);
    EXPECT_EQ(path.gb().goal->transform().parent(), nullptr) << "without a drop tower the goal stays at the root";
    EXPECT_TRUE(path.gb().straightCamera);
}
