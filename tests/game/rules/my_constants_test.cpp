/*
 * Checks the translated texts and the tables that describe the bonus columns. A text is looked up
 * by key and language; English stands in for a language without a table, and an unknown key is
 * returned as it is. The bonus tables run in parallel, so the same row and index describe one
 * block in patterns, heights and values.
 */
#include <gtest/gtest.h>

#include "game/rules/my_constants.h"
#include "log_capture.h"

using namespace bb;

// French and an empty language both give the English text. The text for clear is a single space,
// not an empty string.
TEST(MyConstants, TextsFollowTheDeviceLanguageWithEnglishAsFallback) {
    struct Case { const char* key; const char* language; const char* text; };
    for (Case c : {Case{"retry", "English", "tap to restart"}, Case{"retry", "French", "tap to restart"},
                   Case{"retry", "", "tap to restart"}, Case{"retry", "ChineseSimplified", "点击重新开始"},
                   Case{"retry", "ChineseTraditional", "點擊重新開始"}, Case{"unlock", "ChineseTraditional", "解鎖"},
                   Case{"unlock", "ChineseSimplified", "解锁"}, Case{"clear", "English", " "},
                   Case{"clear", "chinesesimplified", " "}, Case{"claim", "ChineseSimplified", "XX?"},
                   Case{"continue", "English", "Continue?"}, Case{"boss", "ChineseTraditional", "頭目關卡!"}})
        EXPECT_EQ(MyConstants::i18n(c.key, c.language), c.text) << c.key << " in " << c.language;
}

TEST(MyConstants, EveryKeyHasATextInAllThreeLanguages) {
    const auto& table = MyConstants::localizations();
    ASSERT_EQ(table.size(), 3u);
    const auto& english = table.at("English");
    EXPECT_EQ(english.size(), 18u);
    for (const auto& [language, texts] : table) {
        // Equal sizes plus the presence of each English key make the key sets identical, so an
        // extra key in a translation fails too.
        EXPECT_EQ(texts.size(), english.size()) << language;
        for (const auto& [key, text] : english) EXPECT_TRUE(texts.count(key)) << key << " missing in " << language;
    }
}

TEST(MyConstants, AnUnknownKeyIsLoggedAndShownAsItself) {
    test::LogCapture log;
    EXPECT_EQ(MyConstants::i18n("nosuchkey", "English"), "nosuchkey");
    EXPECT_TRUE(log.contains("nosuchkey"));
}

TEST(MyConstants, BonusColumnRowsAgreeAcrossTheirThreeTables) {
    for (size_t r = 0; r < 7; ++r) {
        auto patterns = MyConstants::bonusPatterns[r];
        // An ASSERT here keeps the inner loop from indexing past a shorter row.
        ASSERT_EQ(patterns.size(), MyConstants::bonusHeights[r].size()) << r;
        ASSERT_EQ(patterns.size(), MyConstants::bonusValues[r].size()) << r;
        for (size_t i = 0; i < patterns.size(); ++i) {
            // -1 marks a gap; the other entries are indexes into bonusColors.
            EXPECT_GE(patterns[i], -1);
            EXPECT_LT(patterns[i], int(MyConstants::bonusColors.size()));
            // A gap holds no coins; every block holds some.
            EXPECT_EQ(patterns[i] == -1, MyConstants::bonusValues[r][i] == 0) << r << "/" << i;
            // This holds for gaps too: they take up height without holding coins.
            EXPECT_GT(MyConstants::bonusHeights[r][i], 0.0f);
        }
    }
}

TEST(MyConstants, BonusTablesSpotChecks) {
    EXPECT_EQ(MyConstants::bonusPatterns[0].size(), 13u);
    EXPECT_EQ(MyConstants::bonusValues[3][5], 100);
    // 0.25 is exact in binary, so plain equality works for this float.
    EXPECT_EQ(MyConstants::bonusHeights[3][5], 0.25f);
    EXPECT_EQ(MyConstants::bonusValues[6][4], 45);
    EXPECT_EQ(MyConstants::bonusHeights[5][0], 5.0f);
    EXPECT_EQ(MyConstants::bonusColors[5], Color::rgb8(216, 236, 255));
    EXPECT_EQ(MyConstants::bonusColors[0], Color::rgb8(0, 129, 255));
}
