/*
 * Checks the conversion between a GameData record and its XML text in both directions. Writing is
 * compared with a complete reference text and with fragments of it, then a filled record is sent
 * through gameDataToXml() and gameDataFromXml() and compared as a whole. The reader is also given
 * rearranged, sparse and broken documents, most of them made by editing the reference text. A read
 * yields either data or an error text, so the tests check data before using it. The coin balance
 * travels in coinstring alone, which is why that element is the one a document can't do without.
 */
#include <gtest/gtest.h>

#include "game/records/game_data_xml.h"
#include "game/rules/my_constants.h"

using namespace bb;

namespace {

// Serves both as the exact expected output for a fresh record and as the base text the reader
// tests edit. The two big-integer fields, coins and levelCoins, are empty elements, and there is
// no overrideTheme element because a fresh record has none set. The text ends right after the
// closing tag, without a newline.
const char* kFreshFile = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <level>0</level>
  <coins />
  <coinstring>0</coinstring>
  <levelCoins />
  <score>0</score>
  <curLevelScore>0</curLevelScore>
  <bestScore>0</bestScore>
  <combo>0</combo>
  <attempt>0</attempt>
  <lastPos>
    <x>0</x>
    <y>0</y>
    <z>0</z>
  </lastPos>
  <lastCameraPos>
    <x>0</x>
    <y>0</y>
    <z>0</z>
  </lastCameraPos>
  <secondChance>false</secondChance>
  <skip>false</skip>
  <skinID>0</skinID>
  <overrideColors>false</overrideColors>
  <levelCompletedTime>0001-01-01T00:00:00</levelCompletedTime>
  <fpsChangeNum>0</fpsChangeNum>
  <soundMuted>false</soundMuted>
  <hapticsMuted>false</hapticsMuted>
  <musicMuted>false</musicMuted>
  <clickedToNewTier>false</clickedToNewTier>
  <goToBonusLevel>false</goToBonusLevel>
  <finishedShopTutorial>false</finishedShopTutorial>
  <homeTowerPieceIDs />
  <numHomeTowerPiecesUnlocked>0</numHomeTowerPiecesUnlocked>
  <numWoodDisksDestroyed>0</numWoodDisksDestroyed>
  <inHomeTower>false</inHomeTower>
</GameData>)";

// Changes only the first match, so replacing "<y>0</y>" touches lastPos and leaves lastCameraPos
// alone. A missing fragment fails the running test but returns the text unchanged, which stops a
// case from quietly testing the undamaged document after the reference text is edited.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

// The comparison is byte for byte, so element order, indentation, empty-element spacing and the
// missing final newline are all part of the format.
TEST(GameDataXml, AFreshRecordIsWrittenExactlyAsTheSerializerDoes) {
    EXPECT_EQ(gameDataToXml(GameData::fresh()), kFreshFile);
}

TEST(GameDataXml, FilledFieldsUseTheirValueForms) {
    GameData d;
    // The balance is set to 5, yet the coins element is still expected to be empty; the number
    // shows up in coinstring only.
    d.coins = 5;
    d.coinstring = "5";
    // The third value is small enough to switch to exponent form, written as 1E-05 with a
    // two-digit exponent.
    d.lastPos = {1.5f, -2.25f, 0.00001f};
    Theme theme;
    theme.groundColor = {0.5f, 0.25f, 1, 1};
    // Setting a theme is enough to have it written, even though overrideColors stays false.
    // Colours left alone appear with their defaults, such as an opaque white strokeColor.
    d.overrideTheme = theme;
    d.levelCompletedTime = *SaveDateTime::parseXml("2026-12-22T19:29:14.5+01:00");
    d.homeTowerPieceIDs = {3, 1, 2};
    std::string xml = gameDataToXml(d);
    // Most fragments begin with a newline and indentation and span neighbouring elements, so they
    // pin down order and nesting as well as the values. The piece IDs must keep their order 3, 1,
    // 2.
    for (const char* fragment : {
             "\n  <coins />\n  <coinstring>5</coinstring>\n  <levelCoins />\n",
             "\n  <lastPos>\n    <x>1.5</x>\n    <y>-2.25</y>\n    <z>1E-05</z>\n  </lastPos>\n",
             "\n  <overrideColors>false</overrideColors>\n  <overrideTheme>\n    <groundColor>\n      <r>0.5</r>\n"
             "      <g>0.25</g>\n      <b>1</b>\n      <a>1</a>\n    </groundColor>\n    <treeColor>\n      <r>0</r>\n",
             "    <strokeColor>\n      <r>1</r>\n      <g>1</g>\n      <b>1</b>\n      <a>1</a>\n    </strokeColor>\n",
             "      <a>0</a>\n    </fogColor>\n  </overrideTheme>\n  <levelCompletedTime>2026-12-22T19:29:14.5+01:00"
             "</levelCompletedTime>\n",
             "\n  <homeTowerPieceIDs>\n    <int>3</int>\n    <int>1</int>\n    <int>2</int>\n  </homeTowerPieceIDs>\n"})
        EXPECT_NE(xml.find(fragment), std::string::npos) << fragment;
}

// A field added to GameData should be given a non-default value here, since a field left at its
// default would compare equal even if it were never written or read.
TEST(GameDataXml, EveryFieldReadsBack) {
    GameData d;
    d.level = 123;
    // Too wide for any 64-bit type, so a detour through a built-in integer on either side would
    // lose digits.
    d.coins = mpz_class("340282366920938463463374607431768211457"); // 2^128 + 1
    // The reader fills both coins and coinstring from the one element, so the two must agree here
    // for the final comparison to hold.
    d.coinstring = d.coins.get_str();
    d.score = -7;
    d.curLevelScore = 44;
    d.bestScore = 2147483647;
    d.combo = 3;
    d.attempt = 9;
    // 1.1 and -0.3 have no exact binary form; the written text needs enough digits to give back
    // the very same float.
    d.lastPos = {1.1f, -0.3f, 1e-7f};
    d.lastCameraPos = {4, 38.5f, -15.7f};
    d.secondChance = true;
    d.skip = true;
    d.skinID = 34;
    d.overrideColors = true;
    d.overrideTheme = Theme(MyConstants::colors[2]);
    d.overrideTheme->fogColor = {0.1f, 0.2f, 0.3f, 0.4f};
    // Uses all seven fraction digits and a negative offset, the parts of a date that are easiest
    // to lose.
    d.levelCompletedTime = *SaveDateTime::parseXml("2026-12-22T19:29:14.1234567-05:00");
    d.fpsChangeNum = 2;
    d.soundMuted = d.hapticsMuted = d.musicMuted = d.clickedToNewTier = true;
    d.goToBonusLevel = d.finishedShopTutorial = d.inHomeTower = true;
    // Covers zero, a negative number and the largest int, in an order that sorting would change.
    d.homeTowerPieceIDs = {5, 0, -1, 2147483647};
    d.numHomeTowerPiecesUnlocked = 4;
    d.numWoodDisksDestroyed = 6;

    GameDataXmlRead r = gameDataFromXml(gameDataToXml(d));
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(*r.data, d);
}

// levelCoins is written as an empty element whatever it holds, so 77 comes back as 0.
TEST(GameDataXml, TheLevelBalanceDoesNotSurviveTheFile) {
    GameData d;
    d.levelCoins = 77;
    GameDataXmlRead r = gameDataFromXml(gameDataToXml(d));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->levelCoins, 0);
}

TEST(GameDataXml, ReadsFilesOfTheOtherSerializerLayouts) {
    std::string other = kFreshFile;
    other = replaced(other, "<level>0</level>", "<level>12</level>");
    // Fields in another order, an unknown element, content in an unbounded integer, CRLF, a BOM,
    // the namespace declarations the other way round and a coin text with leading zeros.
    other = replaced(other, "  <skinID>0</skinID>\n", "");
    // Puts skinID after the last regular field and adds an element the reader doesn't know, which
    // it must skip without an error.
    other = replaced(other, "<inHomeTower>false</inHomeTower>",
                     "<inHomeTower>true</inHomeTower>\n  <skinID>7</skinID>\n  <futureField>1</futureField>");
    // The 999 must be ignored: the balance comes from coinstring, as the expected 42 shows.
    other = replaced(other, "<coins />", "<coins>999</coins>");
    // Leading zeros are dropped from the stored text too, so coinstring reads back as "42".
    other = replaced(other, "<coinstring>0</coinstring>", "<coinstring>00042</coinstring>");
    other = replaced(other, "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"",
                     "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
    // Starts with the three bytes of the UTF-8 byte order mark; the loop then turns each line feed
    // into a carriage return and line feed.
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : other) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    GameDataXmlRead r = gameDataFromXml(crlf);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->level, 12);
    EXPECT_EQ(r.data->skinID, 7);
    EXPECT_TRUE(r.data->inHomeTower);
    EXPECT_EQ(r.data->coins, 42);
    EXPECT_EQ(r.data->coinstring, "42");
}

// Defaults apply at every depth: a lastPos with only y gives (0, 2, 0), and a skyColor with only b
// gives (0, 0, 1, 0), alpha included. The mere presence of overrideTheme creates a theme.
TEST(GameDataXml, MissingElementsKeepTheirFreshValues) {
    GameDataXmlRead r = gameDataFromXml("<GameData><coinstring>3</coinstring><combo>2</combo>"
                                        "<lastPos><y>2</y></lastPos><overrideTheme><skyColor><b>1</b></skyColor>"
                                        "</overrideTheme></GameData>");
    ASSERT_TRUE(r.data) << r.error;
    GameData expected;
    expected.coins = 3;
    expected.coinstring = "3";
    expected.combo = 2;
    expected.lastPos = {0, 2, 0};
    expected.overrideTheme = Theme();
    expected.overrideTheme->skyColor = {0, 0, 1, 0};
    EXPECT_EQ(*r.data, expected);
}

TEST(GameDataXml, UnreadableDocumentsSayWhy) {
    struct Case { std::string xml; const char* because; };
    const std::string fresh = kFreshFile;
    // Each row pairs a document with a piece of text the error must contain, usually the offending
    // element. An absent or empty coinstring is refused where other fields would fall back to a
    // default. The level 4294967296 is 2^32, which would wrap to 0 in 32 bits if its range were
    // not checked.
    const Case cases[] = {
        {"", "not well-formed"},
        {"<GameData><level>1</level>", "not well-formed"},
        {"<Other><coinstring>1</coinstring></Other>", "root"},
        {"<GameData xmlns=\"urn:x\"><coinstring>1</coinstring></GameData>", "root"},
        {replaced(fresh, "<coinstring>0</coinstring>", "<coinstring>12a</coinstring>"), "coinstring"},
        {replaced(fresh, "<coinstring>0</coinstring>", "<coinstring />"), "coinstring"},
        {replaced(fresh, "<coinstring>0</coinstring>", "<coinstring>1 2</coinstring>"), "coinstring"},
        {replaced(fresh, "  <coinstring>0</coinstring>\n", ""), "coinstring"},
        {replaced(fresh, "<level>0</level>", "<level>ten</level>"), "<level>"},
        {replaced(fresh, "<level>0</level>", "<level>4294967296</level>"), "<level>"},
        {replaced(fresh, "<skip>false</skip>", "<skip>no</skip>"), "<skip>"},
        {replaced(fresh, "<y>0</y>", "<y>north</y>"), "<y>"},
        {replaced(fresh, "0001-01-01T00:00:00", "yesterday"), "<levelCompletedTime>"},
        {replaced(fresh, "<homeTowerPieceIDs />", "<homeTowerPieceIDs><int>1</int><int>x</int></homeTowerPieceIDs>"),
         "<homeTowerPieceIDs>"},
        // Damage that once read silently: which copy of a field counts, or a debt, is a guess.
        {replaced(fresh, "<coinstring>0</coinstring>", "<coinstring>-5</coinstring>"), "coinstring"},
        {replaced(fresh, "<level>0</level>", "<level>0</level><level>7</level>"), "<level> appears more than once"},
        {replaced(fresh, "<coinstring>0</coinstring>", "<coinstring>0</coinstring><coinstring>9</coinstring>"),
         "<coinstring> appears more than once"},
        {replaced(fresh, "<y>0</y>", "<y>0</y><y>1</y>"), "<y> appears more than once"},
        {replaced(fresh, "<coins />", "<coins /><coins />"), "<coins> appears more than once"},
        {fresh + "<GameData><coinstring>9</coinstring></GameData>", "more than one root"},
    };
    for (const Case& c : cases) {
        GameDataXmlRead r = gameDataFromXml(c.xml);
        EXPECT_FALSE(r.data) << c.xml;
        EXPECT_NE(r.error.find(c.because), std::string::npos) << r.error;
    }
}
