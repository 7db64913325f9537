/*
 * Pins down the palette table and the theme made from one of its rows. A palette fills ground,
 * tree, sky and ball by position, while stroke and fog keep their defaults. A level reaches its
 * row through an index that wraps at ten. The remaining tests compare whole rows and single
 * entries, so an accidental edit of the table shows up here.
 */
#include <gtest/gtest.h>

#include "game/rules/my_constants.h"
#include "game/records/theme.h"

using namespace bb;

TEST(Theme, DefaultHasWhiteStrokeAndEverythingElseTransparentBlack) {
    Theme t;
    EXPECT_EQ(t.strokeColor, Color(1, 1, 1, 1));
    for (Color c : {t.groundColor, t.treeColor, t.skyColor, t.ballColor, t.fogColor}) EXPECT_EQ(c, Color(0, 0, 0, 0));
}

TEST(Theme, FromPaletteTakesItsFourColoursInOrder) {
    const Palette& p = MyConstants::colors[3];
    Theme t(p);
    EXPECT_EQ(t.groundColor, Color::rgb8(241, 211, 2));
    EXPECT_EQ(t.treeColor, Color::rgb8(35, 87, 137));
    EXPECT_EQ(t.skyColor, Color::rgb8(2, 1, 0));
    EXPECT_EQ(t.ballColor, Color::rgb8(193, 41, 46));
    EXPECT_EQ(t.strokeColor, Color(1, 1, 1, 1));
    EXPECT_EQ(t.fogColor, Color(0, 0, 0, 0));
}

TEST(Theme, PaletteOfALevelIsLevelModTen) {
    struct Case { int level, index; };
    // In C++ -1 % 10 is -1, which cannot index the table; level -1 has to wrap up to 9. On the
    // positive side 124 gives 4.
    for (Case c : {Case{0, 0}, Case{5, 5}, Case{10, 0}, Case{19, 9}, Case{124, 4}, Case{-1, 9}})
        EXPECT_EQ(MyConstants::paletteIndex(c.level), c.index) << c.level;
    // Levels 0, 5 and 10 look the same: palettes 0 and 5 are identical.
    EXPECT_EQ(Theme(MyConstants::colors[MyConstants::paletteIndex(5)]),
              Theme(MyConstants::colors[MyConstants::paletteIndex(10)]));
}

TEST(Theme, PalettesRepeatOnlyWhereTheTableDoes) {
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) {
            bool same = MyConstants::colors[size_t(a)] == MyConstants::colors[size_t(b)];
            // The inner loop keeps b above a, so each equal pair is listed once, smaller index
            // first.
            bool expected = (a == 0 && b == 5) || (a == 2 && b == 8) || (a == 7 && b == 9);
            EXPECT_EQ(same, expected) << a << " vs " << b;
        }
    for (const Palette& p : MyConstants::colors)
        for (Color c : p) EXPECT_EQ(c.a, 1.0f);
}

TEST(Theme, SpotChecksOfThePaletteTable) {
    struct Case { int index, slot, r, g, b; };
    // Slots count from zero in the order ground, tree, sky, ball: {2, 3, ...} is the ball colour
    // of palette 2.
    for (Case c : {Case{0, 0, 113, 255, 32}, Case{1, 1, 238, 112, 42}, Case{2, 3, 194, 239, 235},
                   Case{4, 2, 243, 238, 221}, Case{6, 3, 99, 176, 205}, Case{7, 3, 31, 47, 22},
                   Case{9, 1, 242, 254, 240}})
        EXPECT_EQ(MyConstants::colors[size_t(c.index)][size_t(c.slot)], Color::rgb8(c.r, c.g, c.b))
            << c.index << "/" << c.slot;
}
