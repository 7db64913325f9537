/*
 * Checks how anchors, pivot, size, scale and rotation turn into rectangles, first in canvas units
 * and then in window pixels. The canvas scale comes from the window size against a 1080 x 1920
 * reference. Rectangles are read straight after their fields are set, without running a frame, so
 * the tests also rely on them being worked out from the current values. The coordinates have y
 * pointing up.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_fixture.h"

using namespace bb;
using bb::test::UiFixture;

namespace {

void expectRect(const Rect& r, const Rect& want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

} // namespace

// Expand takes the smaller of the two ratios: 1920 / 1080 = 1.78 and 1080 / 1920 = 0.5625 give
// 0.5625. Matching blends the ratios as powers, so 0 means width alone, 1 means height alone and
// 0.5 their geometric mean.
TEST(CanvasScale, PortraitReferenceFitsAnyWindow) {
    struct Case {
        Vec2 window;
        CanvasScaleMode mode;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, CanvasScaleMode::Expand, 0, 1},
        {{540, 960}, CanvasScaleMode::Expand, 0, 0.5f},
        {{1080, 2340}, CanvasScaleMode::Expand, 0, 1},       // tall phone: width decides
        {{1920, 1080}, CanvasScaleMode::Expand, 0, 0.5625f}, // landscape desktop: height decides
        {{540, 960}, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 0.5f},
        {{1080, 960}, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 0.70710678f}, // sqrt(1 * 0.5)
        {{1080, 960}, CanvasScaleMode::MatchWidthOrHeight, 0, 1},
        {{1080, 960}, CanvasScaleMode::MatchWidthOrHeight, 1, 0.5f},
        {{0, 0}, CanvasScaleMode::Expand, 0, 1}, // a minimised window must not divide by zero
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.window, {1080, 1920}, c.mode, c.match), c.scale, 1e-5f)
            << c.window.x << "x" << c.window.y;
}

// A window half the reference size, so canvas units and pixels differ and mixing them up shows.
struct HalfSize : UiFixture {
    HalfSize() : UiFixture(540, 960) {}
};

TEST_F(HalfSize, CanvasKeepsReferenceUnitsAndMapsToPixels) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->size(), (Vec2{1080, 1920}));
    RectTransform& r = box("topRight", {1, 1}, {1, 1}, {-100, -50}, {200, 100});
    r.pivot = {1, 1};
    // The pivot lands at (1080 - 100, 1920 - 50) = (980, 1870). Being the top-right corner, it
    // puts the origin 200 left and 100 down, at (780, 1770); pixels are half of that.
    expectRect(r.canvasRect(), {780, 1770, 200, 100}, "canvas units");
    expectRect(r.windowRect(), {390, 885, 100, 50}, "window pixels");
    EXPECT_EQ(r.windowPivot(), (Vec2{490, 935}));
    EXPECT_TRUE(r.containsWindowPoint({400, 900}));
    EXPECT_FALSE(r.containsWindowPoint({380, 900}));
}

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot sits at the same
// fraction of the anchor span, moved by the position. For "stretch with insets" the width is 400 -
// 20 = 380 and the pivot is at x = 300, so the left edge is 300 - 190 = 110.
TEST_F(UiFixture, AnchorsPivotAndSizeTable) {
    RectTransform& parent = box("parent", {0, 0}, {0, 0}, {100, 200}, {400, 300});
    parent.pivot = {0, 0}; // parent covers canvas (100..500, 200..500)
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect canvasRect;
    } cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 220, 30, 40}},
        {"top-right with pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {450, 450, 50, 50}},
        {"stretch full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}},
        {"horizontal strip at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {100, 430, 400, 60}},
        {"moved pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {5, 5}, {100, 100}, {305, 255, 100, 100}},
    };
    for (const Case& c : cases) {
        RectTransform& r = box(c.what, c.anchorMin, c.anchorMax, c.pos, c.size, &parent);
        r.pivot = c.pivot;
        expectRect(r.canvasRect(), c.canvasRect, c.what);
    }
}

TEST_F(UiFixture, StretchInsetsAndScaleAboutPivot) {
    RectTransform& r = box("panel", {}, {}, {}, {});
    r.pivot = {0, 0};
    r.stretch(10, 20, 30, 40);
    // The arguments are left, bottom, right and top: 10 + 30 comes off the width and 20 + 40 off
    // the height.
    expectRect(r.canvasRect(), {10, 20, 1080 - 40, 1920 - 60}, "insets");
    RectTransform& badge = box("badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    badge.transform().setLocalScale({2, 0.5f, 1});
    // The pivot stays at (540, 960) while 100 x 100 becomes 200 x 50, giving a left edge of 440
    // and a bottom of 935.
    expectRect(badge.canvasRect(), {440, 935, 200, 50}, "scaled about the centre pivot");
    badge.transform().setLocalEulerAngles({0, 0, 90});
    badge.transform().setLocalScale({1, 1, 1});
    badge.sizeDelta = {200, 100};
    // canvasRect() gives the upright box around the turned rectangle, so 200 x 100 about (540,
    // 960) starts at (490, 860).
    expectRect(badge.canvasRect(), {490, 860, 100, 200}, "quarter turn swaps width and height");
}

TEST_F(UiFixture, SafeAreaIsTheWholeWindowUnlessTheBackendKnowsBetter) {
    expectRect(safeArea(engine), {0, 0, 1080, 1920}, "desktop");
    struct Notch : SafeAreaProvider {
        // Takes 60 pixels off the bottom and 80 off the top, so a mix-up of the two edges would
        // show.
        Rect safeArea(int w, int h) const override { return {0, 60, float(w), float(h - 140)}; }
    };
    engine.setService<SafeAreaProvider>(std::make_shared<Notch>());
    expectRect(safeArea(engine), {0, 60, 1080, 1780}, "phone with a notch");
}

TEST_F(HalfSize, PlacingAtAWindowPointUnderAScaledParent) {
    RectTransform& hud = box("hud", {0, 0}, {0, 0}, {200, 300}, {400, 400});
    hud.transform().setLocalScale({2, 2, 1});
    RectTransform& points = box("+10", {1, 1}, {1, 1}, {}, {100, 50}, &hud);
    // The box hangs from the corner of a parent that is scaled by 2 on a canvas scaled by 0.5, so
    // the window point has to be taken back through both scales before it can become an anchored
    // position.
    points.setWindowPosition({120, 700});
    EXPECT_NEAR(points.windowPivot().x, 120, 1e-3f);
    EXPECT_NEAR(points.windowPivot().y, 700, 1e-3f);
    Vec2 local = points.windowToLocal({120 + 10, 700});
    // Here the scales cancel: 10 pixels / 0.5 / 2 = 10 units.
    EXPECT_NEAR(local.x, 10.0f / 0.5f / 2, 1e-3f)
        << "one window pixel is 1 / (canvas scale x parent scale) units";
    EXPECT_NEAR(local.y, 0, 1e-3f);
}
