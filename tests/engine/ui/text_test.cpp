/*
 * Checks text from bytes to painted quads. layoutText() decodes UTF-8, reads the rich text tags,
 * breaks lines and aligns them, giving items with pen positions and lines that index into those
 * items. FontLibrary chooses a face for each character and bakes glyphs into an atlas, and the
 * Text component combines both and feeds the draw list. Most layout tests use one shared library,
 * whose baked glyphs carry over from test to test; the tests that need missing fonts or a full
 * atlas build their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_fixture.h"
#include "log_capture.h"

using namespace bb;

namespace {

// Loading the CJK face reads a 4 MB file; share one library across the layout tests.
FontLibrary& fonts() {
    // Built on first use and kept until the program ends, so references to its glyphs outlive a
    // single test.
    static FontLibrary f;
    return f;
}

// The default rectangle is wide enough that short texts stay on one line unless they contain a
// line break.
TextLayout lay(const char* text, TextStyle style = {}, Rect rect = {0, 0, 1000, 500}) {
    return layoutText(text, style, rect, fonts());
}

// Turns one line back into a string by walking its range of items, with '#' standing for an inline
// sprite. The line index must exist, as nothing checks it here.
std::u32string lineText(const TextLayout& l, size_t line) {
    std::u32string s;
    for (int k = l.lines[line].first; k < l.lines[line].first + l.lines[line].count; ++k)
        s += l.items[size_t(k)].sprite >= 0 ? U'#' : char32_t(l.items[size_t(k)].codepoint);
    return s;
}

} // namespace

TEST(TextLayout, LineBreaksAndWordWrap) {
    TextLayout two = lay("NEW HIGH SCORE: \n1234");
    ASSERT_EQ(two.lines.size(), 2u);
    // The newline ends the line without becoming an item, so the second line starts at '1'.
    EXPECT_EQ(lineText(two, 1), U"1234");
    // With y pointing up, a later line has a smaller baseline.
    EXPECT_LT(two.lines[1].baseline, two.lines[0].baseline);

    TextStyle s;
    s.fontSize = 40;
    TextLayout wrapped = lay("press button to claim coins", s, {0, 0, 300, 500});
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        EXPECT_LE(wrapped.lines[i].width, 300.001f);
        std::u32string t = lineText(wrapped, i);
        EXPECT_NE(t.front(), U' ') << "no line starts with the space it broke at";
    }
    // The space at the break stays at the end of the upper line, so the original text can still be
    // followed item by item.
    EXPECT_EQ(lineText(wrapped, 0).substr(0, 6), U"press ");

    s.wrap = false;
    EXPECT_EQ(lay("press button to claim coins", s, {0, 0, 300, 500}).lines.size(), 1u);
    // A word longer than the line is broken rather than lost.
    s.wrap = true;
    TextLayout longWord = lay("WWWWWWWWWWWWWWWWWWWW", s, {0, 0, 200, 500});
    EXPECT_GT(longWord.lines.size(), 1u);
    // A count of 20 shows that breaking inside the word neither dropped nor repeated a letter.
    EXPECT_EQ(longWord.items.size(), 20u);
}

// The text has no spaces, so breaks must be allowed between characters. Eight full-width
// characters at size 50 need about 400 units, and the line has 220.
TEST(TextLayout, ChineseWrapsBetweenCharacters) {
    TextStyle s;
    s.fontSize = 50;
    TextLayout l = lay(
        "\xE6\x8C\x89\xE4\xB8\x8B\xE6\x8C\x89\xE9\x92\xAE\xE9\xA2\x86\xE5\x8F\x96\xE9\x87\x91\xE5\xB8\x81", s,
        {0, 0, 220, 500}); // 按下按钮领取金币
    EXPECT_EQ(l.items.size(), 8u);
    EXPECT_GT(l.lines.size(), 1u);
}

TEST(TextLayout, AlignmentTable) {
    const Rect rect{100, 100, 800, 400};
    const auto& m = fonts().metrics();
    struct Case {
        TextAlign h;
        TextVAlign v;
    } cases[] = {{TextAlign::Left, TextVAlign::Top},
                 {TextAlign::Center, TextVAlign::Middle},
                 {TextAlign::Right, TextVAlign::Bottom},
                 {TextAlign::Center, TextVAlign::Top}};
    for (const Case& c : cases) {
        TextStyle s;
        s.fontSize = 60;
        s.align = c.h;
        s.vAlign = c.v;
        TextLayout l = lay("Level 10", s, rect);
        ASSERT_EQ(l.lines.size(), 1u);
        float left = l.items.front().pen.x, width = l.lines[0].width;
        float expectLeft = c.h == TextAlign::Left     ? 100
                           : c.h == TextAlign::Center ? 500 - width / 2
                                                      : 900 - width;
        // The first pen position is the line's left edge. The rectangle spans x from 100 to 900,
        // so centred text starts at 500 minus half its width.
        EXPECT_NEAR(left, expectLeft, 1e-3f);
        // Metrics are in ems, hence the factor 60. Descent is negative, so adding it goes below
        // the baseline.
        float top = l.lines[0].baseline + m.ascent * 60, bottom = l.lines[0].baseline + m.descent * 60;
        float edge = c.v == TextVAlign::Top ? top : c.v == TextVAlign::Bottom ? bottom : (top + bottom) / 2;
        EXPECT_NEAR(edge, c.v == TextVAlign::Top ? 500 : c.v == TextVAlign::Bottom ? 100 : 300, 1e-3f);
    }
}

TEST(TextLayout, InlineCoinIconTakesTextSpace) {
    TextStyle s;
    s.fontSize = 50;
    // Both strings hold two spaces, so the icon is the sole difference between them.
    TextLayout plain = lay("unlock  100", s), withIcon = lay("unlock <sprite=0> 100", s);
    ASSERT_EQ(withIcon.items.size(), plain.items.size() + 1);
    // An icon advances the pen by 1.1 em, 55 units at size 50, while its box is 50 high.
    EXPECT_NEAR(withIcon.lines[0].width - plain.lines[0].width, 1.1f * 50, 1e-3f);
    const TextItem* icon = nullptr;
    for (const TextItem& it : withIcon.items)
        if (it.sprite == 0) icon = &it;
    ASSERT_NE(icon, nullptr);
    Rect box = inlineSpriteBox(icon->pen, s.fontSize);
    EXPECT_FLOAT_EQ(box.height, 50);
    // The pointer difference gives the icon's index in the item array. Reading one further is
    // valid because a space follows the tag.
    const TextItem& next = withIcon.items[size_t(icon - withIcon.items.data()) + 1];
    EXPECT_GE(next.pen.x, box.xMax()) << "the icon does not overlap what follows";
    EXPECT_NE(fonts().inlineSprite(0), nullptr);
}

TEST(TextLayout, RichTextColoursAndLiteralTags) {
    TextLayout l = lay("a<color=#FF8000>bc</color>d <b>");
    // The colour tags vanish, leaving a, b, c, d, a space and the three characters of "<b>": eight
    // items.
    ASSERT_EQ(l.items.size(), 8u) << "unknown tags stay as text";
    EXPECT_FALSE(l.items[0].hasColor);
    EXPECT_TRUE(l.items[1].hasColor);
    EXPECT_EQ(l.items[2].color, Color::hex(0xFF8000));
    EXPECT_FALSE(l.items[3].hasColor);
    TextStyle raw;
    raw.richText = false;
    EXPECT_EQ(lay("<sprite=0>", raw).items.size(), 10u);
    EXPECT_EQ(lay("<color=#GG0000>x", {}).items.size(), 16u) << "a bad colour shows as written";
}

TEST(FontLibrary, ChineseGlyphsComeFromTheCjkFace) {
    FontLibrary& f = fonts();
    ASSERT_EQ(f.faceCount(), 2u);
    EXPECT_EQ(f.faceFor('A'), 0);
    const uint32_t zhong = 0x4E2D; // 中
    EXPECT_EQ(f.faceFor(zhong), 1);
    const FontLibrary::Glyph& g = f.glyph(zhong, 64);
    ASSERT_FALSE(g.empty());
    int inked = 0;
    for (int y = g.y; y < g.y + g.h; ++y)
        for (int x = g.x; x < g.x + g.w; ++x)
            inked += f.atlas()->alphaAt(x, y) > 128;
    // Counts well-covered pixels in the glyph's atlas box; requiring more than a tenth of them
    // catches a box that was reserved but left blank.
    EXPECT_GT(inked, g.w * g.h / 10);
    // Advances are in ems, and a Chinese character takes up nearly a whole one.
    EXPECT_GT(f.advance(zhong), 0.8f);
}

TEST(FontLibrary, GlyphsAreBakedOncePerPixelSize) {
    FontLibrary& f = fonts();
    const FontLibrary::Glyph& a = f.glyph('Q', 47.6f);
    const FontLibrary::Glyph& b = f.glyph('Q', 48.2f);
    // 47.6 and 48.2 both round to 48, so the second call must return the same stored glyph.
    // Comparing addresses proves there was no second bake.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&f.glyph('Q', 20), &a);
    EXPECT_NEAR(a.top - a.bottom, f.glyph('Q', 20).top - f.glyph('Q', 20).bottom, 0.1f) << "boxes are in ems";
    // Bake sizes are held between 6 and 160 pixels, so size 0 still gives a usable glyph.
    EXPECT_EQ(FontLibrary::bakeSizeFor(2000), 160) << "huge texts scale the largest bake";
    EXPECT_EQ(FontLibrary::bakeSizeFor(0), 6);
}

TEST(FontLibrary, MissingFontIsLoggedAndTheOtherUsed) {
    // The capture has to exist before the library, since the message is logged while the fonts are
    // loaded.
    bb::test::LogCapture log;
    FontLibrary f({"/nonexistent/font.ttf", FontLibrary::defaultFontPaths()[0]});
    EXPECT_EQ(f.faceCount(), 1u);
    EXPECT_TRUE(log.contains("/nonexistent/font.ttf"));
    EXPECT_EQ(log.lines.size(), 1u);
    // A font that fails to load takes no index, so the remaining face becomes number 0.
    EXPECT_EQ(f.faceFor('A'), 0);
    FontLibrary none({"/nonexistent/a.ttf"});
    EXPECT_TRUE(lay("abc").items.size() == 3u);
    EXPECT_TRUE(layoutText("abc", {}, {0, 0, 100, 100}, none).lines.size() == 1u) << "no fonts: no crash";
}

struct TextDraw : bb::test::UiFixture {};

TEST_F(TextDraw, TextPaintsGlyphsAndIconWithOutline) {
    RectTransform& r = box("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 200});
    Text& t = r.gameObject().addComponent<Text>();
    t.text = "Hi<sprite=0>";
    frame();
    const UiDrawList& plain = ui().drawList();
    // A change of texture starts a new batch: the two letters share the atlas, two quads of six
    // indices, and the icon has its own texture.
    ASSERT_EQ(plain.batches.size(), 2u);
    EXPECT_EQ(plain.batches[0].texture, ui().fonts().atlas());
    EXPECT_EQ(plain.batches[0].indexCount, 2u * 6);
    EXPECT_EQ(plain.batches[1].texture, ui().fonts().inlineSprite(0)->texture);
    t.outlineWidth = 3;
    frame();
    // Nine passes over two letters at six indices each make 108.
    EXPECT_EQ(ui().drawList().batches[0].indexCount, 9u * 2 * 6) << "eight outline copies and the face";
}

TEST_F(TextDraw, ShrinksToFitDownToItsMinimum) {
    RectTransform& r = box("coins", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 80});
    Text& t = r.gameObject().addComponent<Text>();
    t.style.fontSize = 60;
    // Without wrapping, a long text cannot move to a second line, so shrinking is the way left to
    // fit 300 units.
    t.style.wrap = false;
    t.text = "12";
    t.minFontSize = 20;
    t.layout(ui().fonts());
    EXPECT_FLOAT_EQ(t.fittedFontSize(), 60) << "fits as it is";
    t.text = "<sprite=0>123,456,789 A";
    const TextLayout& l = t.layout(ui().fonts());
    EXPECT_LT(t.fittedFontSize(), 60);
    EXPECT_GE(t.fittedFontSize(), 20);
    EXPECT_LE(l.size.x, 300.001f);
    t.text = "a text far too long to ever fit into three hundred units";
    t.layout(ui().fonts());
    // The minimum wins over fitting, so a text this long still runs past the rectangle.
    EXPECT_FLOAT_EQ(t.fittedFontSize(), 20) << "stops at the minimum";
}

TEST(TextLayout, MalformedUtf8ShowsReplacementsAndNeverOverruns) {
    // A byte that does not start a complete sequence becomes one U+FFFD and decoding resumes at
    // the next byte, so two stray bytes show two marks. Some literals are split because a hex
    // escape would otherwise swallow the following 'a' or 'b' as further digits.
    struct Case {
        const char* bytes;
        std::u32string shown;
    } cases[] = {
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"}, // cut off at the end
        {"\xE4"
         "ab",
         U"\uFFFDab"},                         // continuation missing
        {"\xC3\xA9", U"\u00E9"},               // é
        {"\xF0\x9F\x98\x80", U"\U0001F600"},   // four bytes
        {"<sprite=12345>", U"<sprite=12345>"}, // absurd sprite index stays text
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineText(lay(c.bytes), 0), c.shown) << c.bytes;
}

TEST(FontLibrary, FullAtlasStartsOverAndKeepsBaking) {
    bb::test::LogCapture log;
    // A library of its own, because filling the atlas drops glyphs that other tests might still
    // use from the shared one.
    FontLibrary f;
    // Big Chinese glyphs fill the 2048 x 2048 atlas after about a hundred and fifty.
    const FontLibrary::Glyph* last = nullptr;
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + 300; ++cp)
        last = &f.glyph(cp, 160);
    EXPECT_TRUE(log.contains("font atlas full"));
    ASSERT_FALSE(last->empty());
    EXPECT_LE(last->y + last->h, f.atlas()->height);
    // The same address means the glyph came from the cache and was not baked again.
    EXPECT_EQ(&f.glyph(0x4E00 + 299, 160), last) << "what was baked after the restart stays";
}
