/*
 * Draws a text as textured quads from a cached layout. Painting first refreshes the layout, which
 * also settles the fitted font size that the later passes scale by. It then bakes the glyphs and
 * draws shadow, outline, fill and inline icons in that order, so each pass covers the ones before
 * it.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace bb {

const TextLayout& Text::layout(FontLibrary& fonts) {
    Rect r = rectTransform().rect();
    if (layoutFonts_ != &fonts || layoutText_ != text || !(layoutStyle_ == style) || !(layoutRect_ == r) ||
        layoutMin_ != minFontSize) {
        TextStyle s = style;
        layout_ = layoutText(text, s, r, fonts);
        // Shrink in small steps while it overflows; the last step lands exactly on the minimum.
        auto overflows = [&] {
            return layout_.size.x > r.width + 1e-3f || layout_.size.y > r.height + 1e-3f;
        };
        // From 48 with a minimum of 42 the sizes tried are 48, 44.16 and 42 (40.6 clamped); the
        // loop then ends even if the text still overflows.
        while (minFontSize > 0 && s.fontSize > minFontSize && overflows()) {
            s.fontSize = std::max(minFontSize, s.fontSize * 0.92f);
            layout_ = layoutText(text, s, r, fonts);
        }
        fittedSize_ = s.fontSize;
        layoutMin_ = minFontSize;
        layoutText_ = text;
        // Stores the requested style, not the shrunk copy `s`; otherwise a text that had to shrink
        // would never match and would be laid out again on each call.
        layoutStyle_ = style;
        layoutRect_ = r;
        layoutFonts_ = &fonts;
    }
    return layout_;
}

Vec2 Text::preferredSize(FontLibrary& fonts) const {
    TextStyle s = style;
    // Without wrapping, the empty rectangle affects only pen positions, which are dropped here;
    // '\n' still starts a new line.
    s.wrap = false;
    return layoutText(text, s, {}, fonts).size;
}

void Text::paintGlyphs(UiPainter& painter, const PaintContext& ctx, Vec2 offset, Color base,
                       bool forceColor) {
    FontLibrary& fonts = *ctx.fonts;
    const float fs = fittedSize_, pixels = fs * ctx.canvasScale;
    // Unrotated text lands each pen on a whole pixel, so glyphs baked at their size stay sharp.
    const bool snap = ctx.toWindow.b == 0 && ctx.toWindow.c == 0;
    painter.setTexture(fonts.atlas());
    for (const TextItem& it : layout_.items) {
        if (it.sprite >= 0 || it.isSpace()) continue;
        const FontLibrary::Glyph& g = fonts.glyph(it.codepoint, pixels);
        if (g.empty()) continue;
        Color c = base;
        // The tag replaces the rgb, but its alpha is multiplied by the text's, so tagged words
        // fade along with the rest.
        if (it.hasColor && !forceColor) c = Color(it.color.r, it.color.g, it.color.b, it.color.a * base.a);
        const Vec2 pen = ctx.toWindow.apply(it.pen + offset);
        // One shift serves all four corners, so snapping moves the glyph without changing its
        // size.
        const Vec2 shift = snap ? Vec2{std::round(pen.x), std::round(pen.y)} - pen : Vec2{};
        auto corner = [&](float x, float y) {
            return ctx.toWindow.apply(it.pen + offset + Vec2{x, y} * fs) + shift;
        };
        Rect uv = fonts.uvOf(g);
        const Vec2 pos[4] = {corner(g.left, g.bottom), corner(g.right, g.bottom), corner(g.right, g.top),
                             corner(g.left, g.top)};
        const Vec2 tex[4] = {uv.min(), {uv.xMax(), uv.y}, uv.max(), {uv.x, uv.yMax()}};
        painter.quad(pos, tex, c);
    }
}

void Text::paint(UiPainter& painter, const PaintContext& ctx) {
    if (!ctx.fonts || text.empty()) return;
    const Color c = finalColor(ctx.groupAlpha);
    if (c.a <= 0) return;
    FontLibrary& fonts = *ctx.fonts;
    layout(fonts);
    // Bake every glyph first: a full atlas starts over, which would move glyphs already drawn.
    for (const TextItem& it : layout_.items)
        if (it.sprite < 0) fonts.glyph(it.codepoint, fittedSize_ * ctx.canvasScale);

    // Shadow and outline take the text's final alpha as a factor and ignore colour tags.
    if (shadowOffset != Vec2{})
        paintGlyphs(painter, ctx, shadowOffset, shadowColor * Color(1, 1, 1, c.a), true);
    if (outlineWidth > 0) {
        // The diagonal copies use w / sqrt(2) per axis, which keeps all eight at the same
        // distance.
        const float w = outlineWidth, d = outlineWidth * 0.7071f;
        const Vec2 around[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (Vec2 o : around)
            paintGlyphs(painter, ctx, o, outlineColor * Color(1, 1, 1, c.a), true);
    }
    paintGlyphs(painter, ctx, {}, c, false);

    for (const TextItem& it : layout_.items) {
        const Sprite* s = it.sprite >= 0 ? fonts.inlineSprite(it.sprite) : nullptr;
        // A null sprite draws nothing, but its advance still leaves a gap in the line.
        if (!s) continue;
        painter.setTexture(s->texture);
        Rect box = inlineSpriteBox(it.pen, fittedSize_);
        const Vec2 pos[4] = {ctx.toWindow.apply(box.min()), ctx.toWindow.apply({box.xMax(), box.y}),
                             ctx.toWindow.apply(box.max()), ctx.toWindow.apply({box.x, box.yMax()})};
        const Rect& q = s->uv;
        const Vec2 tex[4] = {q.min(), {q.xMax(), q.y}, q.max(), {q.x, q.yMax()}};
        // White keeps the icon's own colours; only the alpha follows the text.
        painter.quad(pos, tex, Color(1, 1, 1, c.a));
    }
}

} // namespace bb
