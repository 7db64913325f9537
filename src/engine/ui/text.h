#pragma once
// A text drawn in its rectangle, with an optional outline and drop shadow for legibility over
// busy 3D scenes. See text_layout.h for the markup it understands.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace bb {

class Text : public Graphic {
public:
    std::string text;
    TextStyle style;
    float outlineWidth = 0; ///< canvas units; 0 for none
    Color outlineColor = Color(0, 0, 0, 0.85f);
    Vec2 shadowOffset; ///< canvas units; zero for none
    Color shadowColor = Color(0, 0, 0, 0.45f);
    /// Above 0: the font shrinks (down to this size, canvas units) until the text fits its rectangle.
    float minFontSize = 0;

    Text() { raycastTarget = false; }
    /// The current layout (recomputed when the text, style or rectangle changed).
    const TextLayout& layout(FontLibrary& fonts);
    /// The font size the layout uses (below style.fontSize when shrunk to fit).
    float fittedFontSize() const { return fittedSize_; }
    /// The size the text needs without wrapping, canvas units.
    Vec2 preferredSize(FontLibrary& fonts) const;

    void paint(UiPainter& painter, const PaintContext& ctx) override;

private:
    void paintGlyphs(UiPainter& painter, const PaintContext& ctx, Vec2 offset, Color base, bool forceColor);

    TextLayout layout_;
    std::string layoutText_;
    TextStyle layoutStyle_;
    Rect layoutRect_;
    float layoutMin_ = 0;
    float fittedSize_ = 0;
    const FontLibrary* layoutFonts_ = nullptr;
};

} // namespace bb
