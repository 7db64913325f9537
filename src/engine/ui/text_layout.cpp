/*
 * Turns a string into positioned glyphs and icons in three stages. The text is first decoded and
 * its tags applied, giving a flat list of tokens; each paragraph is then measured and wrapped into
 * lines; finally the lines are placed, which has to wait until their number gives the block's
 * height. Advances are computed once per paragraph with kerning folded in, and wrapping, line
 * widths and pen positions all rely on those same values. Font measures are in ems and are scaled
 * by the font size.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/ui/font_library.h"

namespace bb {

namespace {

constexpr float kSpriteSize = 1.0f;    // ems
constexpr float kSpriteAdvance = 1.1f; // ems: the icon plus a little air

// Decodes one UTF-8 sequence at `i`; a malformed or cut-off sequence reads as U+FFFD and skips
// one byte, so bad text still shows and never overruns.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow: 0xE4 >> 4 is 14, so two. A stray
    // continuation byte matches no case and gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For E4 BD A0 that is 4, then 0x13D, then 0x4F60 as each
    // following byte adds six bits.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

bool isDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

bool isCjk(uint32_t cp) {
    // Kana and fullwidth forms are included; Hangul syllables fall outside, so Korean text breaks
    // at spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool parseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    unsigned long v = std::strtoul(std::string(hex).c_str(), nullptr, 16);
    // Six digits get an opaque alpha appended: FF8000 becomes FF8000FF.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    out = Color::rgb8(int((v >> 24) & 255), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255));
    return true;
}

struct Token {
    TextItem item;
    bool newline = false;
};

// Reads a tag at `i` (s[i] == '<'); on success advances `i` and updates the colour stack.
bool readTag(std::string_view s, size_t& i, std::vector<Color>& colors, std::vector<Token>& out) {
    size_t end = s.find('>', i);
    // Each failure leaves `i` on the '<', so tokenize() goes on to show the tag as ordinary
    // characters.
    if (end == std::string_view::npos) return false;
    std::string_view tag = s.substr(i + 1, end - i - 1);
    if (tag.starts_with("sprite=")) {
        std::string_view num = tag.substr(7);
        // At most four digits keeps the number well within int for atoi.
        if (num.size() > 4 || !isDigits(num)) return false;
        Token t;
        t.item.sprite = std::atoi(std::string(num).c_str());
        out.push_back(t);
    } else if (tag.starts_with("color=#")) {
        Color c;
        if (!parseHexColor(tag.substr(7), c)) return false;
        colors.push_back(c);
    } else if (tag == "/color") {
        // A closing tag without an opening one is swallowed, not shown.
        if (!colors.empty()) colors.pop_back();
    } else {
        return false;
    }
    i = end + 1;
    return true;
}

std::vector<Token> tokenize(std::string_view s, bool rich) {
    std::vector<Token> out;
    std::vector<Color> colors;
    for (size_t i = 0; i < s.size();) {
        if (rich && s[i] == '<') {
            size_t before = out.size();
            if (readTag(s, i, colors, out)) {
                for (size_t k = before; k < out.size(); ++k)
                    out[k].item.hasColor = false;
                continue;
            }
        }
        Token t;
        uint32_t cp = decodeUtf8(s, i);
        // Dropping '\r' makes "\r\n" count as a single line break.
        if (cp == '\r') continue;
        t.newline = cp == '\n';
        t.item.codepoint = cp;
        if (!colors.empty()) {
            t.item.hasColor = true;
            t.item.color = colors.back();
        }
        out.push_back(t);
    }
    return out;
}

float advanceOf(const TextItem& it, const FontLibrary& fonts, float size) {
    return it.sprite >= 0 ? kSpriteAdvance * size : fonts.advance(it.codepoint) * size;
}

// Where a line may end before item i (after a space, or beside a Chinese character).
bool breakBefore(const std::vector<TextItem>& items, size_t i) {
    if (i == 0) return false;
    const TextItem &prev = items[i - 1], &cur = items[i];
    // In a run of spaces only the end of the run is a break, so a wrapped line doesn't start with
    // a space.
    if (prev.isSpace() && !cur.isSpace()) return true;
    bool prevCjk = prev.sprite < 0 && isCjk(prev.codepoint), curCjk = cur.sprite < 0 && isCjk(cur.codepoint);
    return (prevCjk || curCjk) && !cur.isSpace();
}

float lineWidth(const std::vector<TextItem>& items, size_t first, size_t end) {
    while (end > first && items[end - 1].isSpace())
        --end;
    float w = 0;
    for (size_t k = first; k < end; ++k)
        w += items[k].advance;
    return w;
}

} // namespace

Rect inlineSpriteBox(Vec2 pen, float fontSize) {
    // At size 40 the icon is 40 wide in an advance of 44, so it starts 2 right of the pen and 5.6
    // below the baseline.
    float size = kSpriteSize * fontSize;
    // Sits like a capital letter: a little below the baseline, centred in its advance.
    return {pen.x + (kSpriteAdvance - kSpriteSize) * fontSize / 2, pen.y - 0.14f * fontSize, size, size};
}

TextLayout layoutText(std::string_view text, const TextStyle& style, const Rect& rect,
                      const FontLibrary& fonts) {
    TextLayout out;
    const float fs = style.fontSize;
    const auto& m = fonts.metrics();
    const float lineHeight = (m.ascent - m.descent + m.lineGap) * fs * style.lineSpacing;
    // An infinite width means the overflow test never succeeds, leaving only '\n' to end lines.
    const float maxWidth = style.wrap ? rect.width : INFINITY;

    std::vector<Token> tokens = tokenize(text, style.richText);
    // Paragraphs split at '\n'; each is wrapped greedily.
    std::vector<TextItem> para;
    auto flushParagraph = [&] {
        for (size_t k = 0; k < para.size(); ++k) {
            para[k].advance = advanceOf(para[k], fonts, fs);
            // Kerning widens or narrows the previous item, whose base advance was set one step
            // earlier; pairs with an icon have none.
            if (k > 0 && para[k].sprite < 0 && para[k - 1].sprite < 0)
                para[k - 1].advance += fonts.kerning(para[k - 1].codepoint, para[k].codepoint) * fs;
        }
        size_t start = 0;
        // Runs at least once, so an empty paragraph still yields a line and blank lines keep their
        // height.
        do {
            size_t lastBreak = 0, k = start;
            float x = 0;
            for (; k < para.size(); ++k) {
                if (k > start && breakBefore(para, k)) lastBreak = k;
                // The first item is taken even if it is too wide, so each pass moves forward.
                // Spaces don't trigger a wrap; they hang past the edge.
                if (k > start && !para[k].isSpace() && x + para[k].advance > maxWidth + 1e-3f) break;
                x += para[k].advance;
            }
            // With advances of 3 and a width of 13, "ab cd" overflows at 'd' (k = 4), but the last
            // break is 3, so 'c' moves down too. A word with no break inside the line is cut at k.
            size_t end = k == para.size() ? k : (lastBreak > start ? lastBreak : k);
            // The count includes trailing spaces but the width leaves them out, so they don't
            // shift centred or right-aligned lines.
            TextLine line{lineWidth(para, start, end), 0, int(out.items.size()), int(end - start)};
            for (size_t j = start; j < end; ++j) {
                para[j].line = int(out.lines.size());
                out.items.push_back(para[j]);
            }
            out.lines.push_back(line);
            start = end;
        } while (start < para.size());
        para.clear();
    };
    for (Token& t : tokens) {
        if (t.newline)
            flushParagraph();
        else
            para.push_back(t.item);
    }
    // The last paragraph has no '\n' to flush it. This also gives an empty text one line, so the
    // line count below is at least 1.
    flushParagraph();

    // Line gap and spacing count only between baselines: three lines take two line heights plus
    // one ascent-to-descent span.
    const float blockHeight = float(out.lines.size() - 1) * lineHeight + (m.ascent - m.descent) * fs;
    float top = rect.yMax();
    if (style.vAlign == TextVAlign::Middle) top = rect.center().y + blockHeight / 2;
    // A block taller than the rectangle sticks out above it here, below it with Top, and equally
    // at both ends with Middle.
    if (style.vAlign == TextVAlign::Bottom) top = rect.y + blockHeight;
    for (size_t l = 0; l < out.lines.size(); ++l) {
        TextLine& line = out.lines[l];
        line.baseline = top - m.ascent * fs - float(l) * lineHeight;
        float x = rect.x;
        if (style.align == TextAlign::Center) x = rect.center().x - line.width / 2;
        if (style.align == TextAlign::Right) x = rect.xMax() - line.width;
        for (int k = line.first; k < line.first + line.count; ++k) {
            out.items[size_t(k)].pen = {x, line.baseline};
            x += out.items[size_t(k)].advance;
        }
        out.size.x = std::max(out.size.x, line.width);
    }
    out.size.y = blockHeight;
    return out;
}

} // namespace bb
