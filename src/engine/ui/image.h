#pragma once
// A coloured, optionally textured shape: plain rectangles, rounded rectangles and circles drawn in
// code (smooth edges at any size, for buttons and badges), nine-sliced sprites, and fills that
// reveal part of the shape (a horizontal bar or a 360-degree radial sweep, e.g. a timer).
#include <cstdint>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace bb {

enum class ImageShape { Rect, RoundedRect, Circle };
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Radial360 };
/// Horizontal: Left or Right. Radial360: where the sweep starts.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 24; ///< canvas units (RoundedRect)
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    float fillAmount = 1; ///< 0..1 (Filled)
    bool fillClockwise = true;
    /// Extra softness of curved edges, canvas units: 0 is a crisp anti-aliased edge; larger values
    /// blur the outline evenly inwards and outwards (a soft shadow or glow behind a button).
    float feather = 0;
    /// A rim drawn behind the shape, this many canvas units wide (0 for none); follows the fill.
    float outlineWidth = 0;
    Color outlineColor = Color::white();
    /// Shrinks the drawn area to the sprite's aspect ratio, centred in the rectangle.
    bool preserveAspect = false;

    /// The area drawn in rectangle space (the rectangle, or less with preserveAspect).
    Rect drawnRect() const;

    void paint(UiPainter& painter, const PaintContext& ctx) override;

    /// One convex piece of the drawn area in rectangle space; edge i (point i to i + 1) is soft
    /// when it lies on the shape's curved outline or on the sweep's edge.
    struct Piece {
        std::vector<Vec2> points;
        std::vector<uint8_t> softEdge; ///< 0 or 1 per edge
    };
    /// The convex pieces the image covers (after the fill), for `pixelsPerUnit` detail; `grow`
    /// widens the shape on every side (canvas units), as for the outline.
    std::vector<Piece> pieces(float pixelsPerUnit, float grow = 0) const;

private:
    void paintShape(UiPainter& painter, const PaintContext& ctx, Color c, float grow) const;
    void paintSliced(UiPainter& painter, const PaintContext& ctx, Color c) const;
};

} // namespace bb
