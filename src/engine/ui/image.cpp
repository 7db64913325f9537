/*
 * Draws an image as convex polygons cut from an outline. paint() settles the colour, draws the rim
 * first, then either nine textured quads or the shape. For the shape, pieces() builds the outline
 * in rectangle space and clips it to the filled part, and paintShape() maps the points to window
 * pixels and texture coordinates. Points run anticlockwise, and each has a softness flag for the
 * edge that follows it, so both lists must stay equally long.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace bb {

namespace {

/// Inside when dot(n, p - origin) <= 0; `soft` marks the edge the cut creates.
struct Cut {
    // n points towards the side that is cut away.
    Vec2 n, origin;
    uint8_t soft;
    float side(Vec2 p) const { return n.x * (p.x - origin.x) + n.y * (p.y - origin.y); }
};

// Sutherland-Hodgman against one half-plane, carrying each edge's softness to its pieces.
Image::Piece clip(const Image::Piece& in, const Cut& cut) {
    Image::Piece out;
    const size_t n = in.points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = in.points[i], b = in.points[(i + 1) % n];
        float sa = cut.side(a), sb = cut.side(b);
        bool inA = sa <= 0, inB = sb <= 0;
        // Called only when one end is inside and the other is not, so the divisor cannot be zero:
        // sa = -1 and sb = 3 put the point a quarter of the way from a to b.
        auto crossing = [&] { return a + (b - a) * (sa / (sa - sb)); };
        if (inA) {
            out.points.push_back(a);
            out.softEdge.push_back(in.softEdge[i]);
            if (!inB) {
                out.points.push_back(crossing());
                // The edge leaving this point runs along the cut, so it takes the cut's softness
                // and not that of the edge being split.
                out.softEdge.push_back(cut.soft);
            }
        } else if (inB) {
            out.points.push_back(crossing());
            out.softEdge.push_back(in.softEdge[i]);
        }
    }
    return out;
}

Vec2 dir(float radians) { return {std::cos(radians), std::sin(radians)}; }

int arcSegments(float radiusPixels, float radians) {
    // Aims at 3 pixels of arc per segment: a 24-pixel radius over a quarter turn is 37.7 pixels
    // long, giving 13 segments.
    return std::clamp(int(std::ceil(radiusPixels * radians / 3.0f)), 2, 48);
}

Image::Piece outline(const Rect& r, ImageShape shape, float cornerRadius, float ppu) {
    Image::Piece p;
    auto add = [&](Vec2 v, uint8_t soft) {
        p.points.push_back(v);
        p.softEdge.push_back(soft);
    };
    switch (shape) {
    case ImageShape::Rect:
        for (Vec2 v : {r.min(), Vec2{r.xMax(), r.y}, r.max(), Vec2{r.x, r.yMax()}})
            add(v, 0);
        break;
    case ImageShape::RoundedRect: {
        // Half the shorter side is the limit, or opposite corners would overlap: a 40 x 100
        // rectangle caps the radius at 20.
        float rad = std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) / 2);
        int n = arcSegments(rad * ppu, kPi / 2);
        // Starts at the bottom right and goes anticlockwise, matching the arcs below, which begin
        // at -90 degrees and advance a quarter turn per corner. Another order would make the
        // outline cross itself.
        Vec2 centres[4] = {{r.xMax() - rad, r.y + rad},
                           {r.xMax() - rad, r.yMax() - rad},
                           {r.x + rad, r.yMax() - rad},
                           {r.x + rad, r.y + rad}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= n; ++i)
                add(centres[c] + dir(-kPi / 2 + c * kPi / 2 + kPi / 2 * float(i) / float(n)) * rad, 1);
        break;
    }
    case ImageShape::Circle: {
        Vec2 c = r.center(), radius = r.size() * 0.5f;
        int n = std::max(16, arcSegments(std::max(radius.x, radius.y) * ppu, 2 * kPi));
        for (int i = 0; i < n; ++i) {
            Vec2 d = dir(2 * kPi * float(i) / float(n));
            add(c + Vec2{d.x * radius.x, d.y * radius.y}, 1);
        }
        break;
    }
    }
    return p;
}

float originAngle(FillOrigin o) {
    switch (o) {
    case FillOrigin::Bottom:
        return -kPi / 2;
    case FillOrigin::Right:
        return 0;
    case FillOrigin::Top:
        return kPi / 2;
    case FillOrigin::Left:
        return kPi;
    }
    return 0;
}

} // namespace

Rect Image::drawnRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite.texture || r.width <= 0 || r.height <= 0) return r;
    float w = sprite.uv.width * float(sprite.texture->width),
          h = sprite.uv.height * float(sprite.texture->height);
    if (w <= 0 || h <= 0) return r;
    // The smaller ratio makes the whole sprite fit: 200 x 100 texels in a 100 x 100 rectangle give
    // 0.5, drawn as 100 x 50.
    float scale = std::min(r.width / w, r.height / h);
    Vec2 size{w * scale, h * scale}, c = r.center();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

std::vector<Image::Piece> Image::pieces(float pixelsPerUnit, float grow) const {
    Rect r = drawnRect();
    r = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    if (r.width <= 0 || r.height <= 0) return {};
    // The radius grows with the rectangle, which keeps the rim equally wide around rounded
    // corners.
    Piece shapePiece = outline(r, shape, cornerRadius + grow, pixelsPerUnit);
    if (type != ImageType::Filled || fillAmount >= 1) return {shapePiece};
    if (fillAmount <= 0) return {};
    if (fillMethod == FillMethod::Horizontal) {
        bool fromRight = fillOrigin == FillOrigin::Right;
        // Any origin other than Right fills from the left; a width of 200 at 0.25 keeps the first
        // 50 units.
        float edge = fromRight ? r.xMax() - r.width * fillAmount : r.x + r.width * fillAmount;
        Cut c{fromRight ? Vec2{-1, 0} : Vec2{1, 0}, {edge, 0}, 0};
        return {clip(shapePiece, c)};
    }
    // Radial: the sweep is split into quarter turns, each the meeting of two half-planes.
    const float sweep = fillAmount * 2 * kPi, quarter = kPi / 2;
    const float start = originAngle(fillOrigin);
    const Vec2 centre = r.center();
    // The small subtraction stops rounding from adding an empty piece after a whole number of
    // quarters. A fill of 0.6 is 2.4 quarters, so 3 pieces.
    const int count = int(std::ceil(sweep / quarter - 1e-5f));
    std::vector<Piece> out;
    for (int i = 0; i < count; ++i) {
        float a0 = float(i) * quarter, a1 = std::min(sweep, float(i + 1) * quarter);
        // Clockwise sweeps run towards smaller angles, so the ends swap to keep lo below hi, as
        // the cuts below expect. From Bottom, the first clockwise quarter spans -180 to -90
        // degrees.
        float lo = fillClockwise ? start - a1 : start + a0;
        float hi = fillClockwise ? start - a0 : start + a1;
        // Only the two ends of the whole sweep are soft; softening the seams between quarters
        // would show them as faint lines.
        uint8_t loSoft = fillClockwise ? i == count - 1 : i == 0;
        uint8_t hiSoft = fillClockwise ? i == 0 : i == count - 1;
        Vec2 u = dir(lo), w = dir(hi);
        // Keeps what lies anticlockwise of lo; the next cut keeps what lies clockwise of hi.
        // Quarter turns or less keep this wedge convex.
        Piece p = clip(shapePiece, {{u.y, -u.x}, centre, loSoft});
        p = clip(p, {{-w.y, w.x}, centre, hiSoft});
        if (p.points.size() >= 3) out.push_back(std::move(p));
    }
    return out;
}

void Image::paint(UiPainter& painter, const PaintContext& ctx) {
    Color c = finalColor(ctx.groupAlpha);
    // A fully transparent colour hides the outline too.
    if (c.a <= 0) return;
    if (outlineWidth > 0) {
        // The rim is plain colour, since its widened points would map outside the sprite's part of
        // the texture.
        painter.setTexture(nullptr);
        paintShape(painter, ctx, outlineColor * Color(1, 1, 1, c.a), outlineWidth);
    }
    painter.setTexture(sprite.texture);
    // Slicing ignores shape and feather; without a texture or border the image is drawn as a plain
    // shape instead.
    if (type == ImageType::Sliced && sprite.texture && sprite.hasBorder())
        return paintSliced(painter, ctx, c);
    paintShape(painter, ctx, c, 0);
}

void Image::paintShape(UiPainter& painter, const PaintContext& ctx, Color c, float grow) const {
    // Texture coordinates are measured against this area without grow, so it must not be empty:
    // its sides are divisors below.
    Rect r = drawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    // The fringe may not exceed the shape, or the inset outline would turn inside out.
    const float fringe =
        std::min(1 + feather * ctx.canvasScale, std::min(r.width, r.height) * ctx.canvasScale);
    std::vector<Vec2> pos, uv;
    for (const Piece& piece : pieces(ctx.canvasScale, grow)) {
        pos.clear();
        uv.clear();
        for (Vec2 p : piece.points) {
            pos.push_back(ctx.toWindow.apply(p));
            uv.push_back({sprite.uv.x + (p.x - r.x) / r.width * sprite.uv.width,
                          sprite.uv.y + (p.y - r.y) / r.height * sprite.uv.height});
        }
        painter.convex(pos, uv, piece.softEdge, c, fringe);
    }
}

void Image::paintSliced(UiPainter& painter, const PaintContext& ctx, Color c) const {
    Rect r = rectTransform().rect();
    const Texture& t = *sprite.texture;
    // Borders keep their size unless the rectangle is too small for them; then they shrink together.
    float bl = sprite.border[0] / sprite.pixelsPerUnit, bb = sprite.border[1] / sprite.pixelsPerUnit;
    float br = sprite.border[2] / sprite.pixelsPerUnit, bt = sprite.border[3] / sprite.pixelsPerUnit;
    // Borders of 30 and 30 in a width of 40 give 2/3, so both become 20 and the middle column
    // vanishes.
    float sx = bl + br > r.width ? r.width / (bl + br) : 1,
          sy = bb + bt > r.height ? r.height / (bb + bt) : 1;
    float xs[4] = {r.x, r.x + bl * sx, r.xMax() - br * sx, r.xMax()};
    float ys[4] = {r.y, r.y + bb * sy, r.yMax() - bt * sy, r.yMax()};
    const Rect& q = sprite.uv;
    // Taken from the unshrunk borders in texels, so a squeezed border still shows its whole part
    // of the texture.
    float us[4] = {q.x, q.x + sprite.border[0] / float(t.width), q.xMax() - sprite.border[2] / float(t.width),
                   q.xMax()};
    float vs[4] = {q.y, q.y + sprite.border[1] / float(t.height),
                   q.yMax() - sprite.border[3] / float(t.height), q.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips columns and rows that shrinking or an empty rectangle left without area.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Vec2 pos[4] = {ctx.toWindow.apply({xs[i], ys[j]}), ctx.toWindow.apply({xs[i + 1], ys[j]}),
                                 ctx.toWindow.apply({xs[i + 1], ys[j + 1]}),
                                 ctx.toWindow.apply({xs[i], ys[j + 1]})};
            const Vec2 uv[4] = {
                {us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
            painter.quad(pos, uv, c);
        }
}

} // namespace bb
