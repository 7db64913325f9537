#pragma once
// Lays a text out in a rectangle: UTF-8, '\n' line breaks, word wrap (at spaces, and between
// Chinese characters), horizontal and vertical alignment, and the rich-text tags
// "<sprite=N>" (an inline icon one em tall) and "<color=#RRGGBB>" ... "</color>".
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/rect.h"

namespace bb {

class FontLibrary;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 48; ///< canvas units per em
    TextAlign align = TextAlign::Center;
    TextVAlign vAlign = TextVAlign::Middle;
    bool wrap = true;      ///< break lines that overflow the rectangle's width
    bool richText = true;  ///< read tags; otherwise show them as written
    float lineSpacing = 1; ///< multiplies the font's line height
    bool operator==(const TextStyle&) const = default;
};

/// One glyph or icon placed on a line.
struct TextItem {
    uint32_t codepoint = 0;
    int sprite = -1;       ///< inline sprite index, or -1 for a glyph
    Vec2 pen;              ///< baseline origin, rectangle space
    float advance = 0;     ///< canvas units
    bool hasColor = false; ///< a colour tag applies (replaces the text colour's rgb)
    Color color;
    int line = 0;
    bool isSpace() const { return sprite < 0 && (codepoint == ' ' || codepoint == '\t'); }
};

struct TextLine {
    float width = 0;    ///< canvas units, without trailing spaces
    float baseline = 0; ///< rectangle space
    int first = 0, count = 0;
};

struct TextLayout {
    std::vector<TextItem> items;
    std::vector<TextLine> lines;
    Vec2 size; ///< width of the widest line, height of the block (canvas units)
};

/// Lays out `text` in `rect` (rectangle space of the text's object).
TextLayout layoutText(std::string_view text, const TextStyle& style, const Rect& rect,
                      const FontLibrary& fonts);
/// Box of an inline sprite placed at `pen`, canvas units.
Rect inlineSpriteBox(Vec2 pen, float fontSize);

} // namespace bb
