/*
 * Checks the geometry an Image produces for its shapes, fills, sprites, feathering and outlines.
 * Some tests ask the component directly through pieces() or drawnRect() and need no frame; the
 * others run frame() first and then read the UI draw list. Images are placed at the canvas centre,
 * (540, 960), with one canvas unit to a pixel, so a 200-wide image has its right edge at x = 640.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"

using namespace bb;
using bb::test::UiFixture;

namespace {

// Shoelace formula: the cross products of neighbouring points add up to twice the area. The result
// is signed, positive for counter-clockwise points with y up, so a piece wound the other way would
// subtract.
float area(const Image::Piece& p) {
    float a = 0;
    for (size_t i = 0; i < p.points.size(); ++i) {
        // The modulo joins the last point back to the first; without it the closing edge would be
        // missing from the sum.
        Vec2 u = p.points[i], v = p.points[(i + 1) % p.points.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// The plain sum equals the covered area only while the pieces share a winding and do not overlap.
float coveredArea(const Image& img) {
    float a = 0;
    for (const auto& p : img.pieces(1))
        a += area(p);
    return a;
}

struct Images : UiFixture {
    Image& image(Vec2 size) {
        RectTransform& r = box("img", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        return r.gameObject().addComponent<Image>();
    }
};

} // namespace

TEST_F(Images, FillsCoverTheirShareOfTheShape) {
    struct Case {
        ImageShape shape;
        FillMethod method;
        FillOrigin origin;
        float amount;
    } cases[] = {
        {ImageShape::Rect, FillMethod::Horizontal, FillOrigin::Left, 0.3f},
        {ImageShape::Rect, FillMethod::Horizontal, FillOrigin::Right, 0.75f},
        {ImageShape::Rect, FillMethod::Radial360, FillOrigin::Bottom, 0.5f},
        {ImageShape::Rect, FillMethod::Radial360, FillOrigin::Top, 0.125f},
        {ImageShape::Circle, FillMethod::Radial360, FillOrigin::Bottom, 0.25f},
        {ImageShape::Circle, FillMethod::Radial360, FillOrigin::Bottom, 0.9f},
        {ImageShape::RoundedRect, FillMethod::Horizontal, FillOrigin::Left, 0.5f},
    };
    for (const Case& c : cases) {
        Image& img = image({200, 200});
        img.shape = c.shape;
        img.type = ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        // The full shape is measured first, so a circle's polygon error cancels in the ratio. For
        // the rectangle filled 0.125 from the top, the wedge is a triangle of 100 * 100 / 2 = 5000
        // out of 40000.
        img.fillAmount = 1;
        float whole = coveredArea(img);
        img.fillAmount = c.amount;
        EXPECT_NEAR(coveredArea(img) / whole, c.amount, 0.01f)
            << int(c.shape) << " " << int(c.method) << " " << c.amount;
    }
}

TEST_F(Images, RadialFillSweepsClockwiseFromItsOrigin) {
    Image& img = image({200, 200});
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = FillOrigin::Bottom;
    img.fillAmount = 0.25f; // clockwise from the bottom covers the bottom-left quarter
    auto pieces = img.pieces(1);
    ASSERT_EQ(pieces.size(), 1u);
    for (Vec2 p : pieces[0].points) {
        // Points are relative to the image's centre, so the bottom-left quarter has x and y at or
        // below zero; the slack covers rounding on the two axes.
        EXPECT_LE(p.x, 1e-3f);
        EXPECT_LE(p.y, 1e-3f);
    }
    img.fillAmount = 0;
    EXPECT_TRUE(img.pieces(1).empty());
}

TEST_F(Images, CodeDrawnShapesAreSmoothAndFitTheirRectangle) {
    Image& img = image({300, 100});
    img.shape = ImageShape::RoundedRect;
    img.cornerRadius = 500; // clamps to a pill
    auto pieces = img.pieces(1);
    ASSERT_EQ(pieces.size(), 1u);
    // The radius is cut to half the height, 50, leaving a 200 x 100 middle and two half circles:
    // 20000 + 7854. The tolerance allows for arcs made of straight edges.
    EXPECT_NEAR(area(pieces[0]), 200 * 100 + 3.14159f * 50 * 50, 60.0f);
    for (uint8_t soft : pieces[0].softEdge)
        EXPECT_EQ(soft, 1) << "curved outlines are anti-aliased";
    img.shape = ImageShape::Rect;
    auto rect = img.pieces(1);
    for (uint8_t soft : rect[0].softEdge)
        EXPECT_EQ(soft, 0) << "plain rectangles keep crisp edges";
}

TEST_F(Images, SlicedSpriteKeepsBorders) {
    Image& img = image({400, 100});
    img.sprite = Sprite::of(Texture::create(64, 64));
    for (float& b : img.sprite.border)
        b = 16;
    img.type = ImageType::Sliced;
    frame();
    const UiDrawList& dl = ui().drawList();
    // Nine quads of four vertices: the 16-unit borders keep their size while the middle column
    // stretches to 400 - 32 = 368.
    ASSERT_EQ(dl.vertices.size(), 9u * 4);
    // The first quad is the bottom-left corner: 16 canvas units at scale 1, uv 0..0.25.
    EXPECT_FLOAT_EQ(dl.vertices[1].x - dl.vertices[0].x, 16);
    EXPECT_FLOAT_EQ(dl.vertices[1].u, 0.25f);
}

TEST_F(Images, PreserveAspectFitsTheSpriteInside) {
    Image& img = image({300, 100});
    img.sprite = Sprite::of(Texture::create(64, 32));
    EXPECT_EQ(img.drawnRect(), (Rect{-150, -50, 300, 100}));
    img.preserveAspect = true;
    // The sprite is 2:1, so the height of 100 is the limit and the width becomes 200, centred from
    // -100 to 100.
    EXPECT_EQ(img.drawnRect(), (Rect{-100, -50, 200, 100}));
}

TEST_F(Images, FeatherSoftensTheEdgeBothWays) {
    struct Case {
        float feather, spread; // spread: pixels the transparent rim reaches beyond the shape
    } cases[] = {{0, 0.5f}, {20, 10.5f}, {1000, 100}}; // the last is clamped to the shape's size
    for (const Case& c : cases) {
        Image& img = image({200, 200});
        img.shape = ImageShape::Circle;
        img.feather = c.feather;
        frame();
        float maxX = 0;
        for (const UiVertex& v : ui().drawList().vertices)
            maxX = std::max(maxX, v.x);
        // The rim reaches half the feather plus half a pixel: 20 / 2 + 0.5 = 10.5. The tolerance
        // grows with the spread.
        EXPECT_NEAR(maxX, 640 + c.spread, 0.05f + c.spread * 0.005f) << c.feather; // mitred polygon corners
        // Hidden so that the next case measures its own image alone.
        img.gameObject().setActive(false);
    }
}

TEST_F(Images, PillEndsHaveNoSpikes) {
    Image& img = image({600, 180});
    img.shape = ImageShape::RoundedRect;
    img.cornerRadius = 90; // the arcs of each end meet in a zero-length edge
    img.feather = 24;
    frame();
    float maxX = 0;
    for (const UiVertex& v : ui().drawList().vertices)
        maxX = std::max(maxX, v.x);
    // Centre 540, half width 300, then 24 / 2 + 0.5 for the feather. A bad join at the zero-length
    // edge would push a vertex past this.
    EXPECT_NEAR(maxX, 540 + 300 + 12.5f, 0.5f);
}

TEST_F(Images, OutlineRimIsDrawnBehindTheShape) {
    Image& img = image({200, 200});
    img.shape = ImageShape::Circle;
    img.color = Color(1, 0, 0);
    img.outlineWidth = 10;
    img.outlineColor = Color(1, 1, 1);
    frame();
    const UiDrawList& dl = ui().drawList();
    float maxX = 0;
    for (const UiVertex& v : dl.vertices)
        maxX = std::max(maxX, v.x);
    EXPECT_NEAR(maxX, 640 + 10 + 0.5f, 0.1f);
    // Triangles are painted in index order, so the first and last index show what lies at the back
    // and on top. Green tells white from red.
    EXPECT_EQ(dl.vertices[dl.indices.front()].g, 255) << "the white rim first";
    EXPECT_EQ(dl.vertices[dl.indices.back()].g, 0) << "the red face on top";
}
