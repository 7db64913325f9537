/*
 * Checks how the UI system shares pointer input with the game and in which order it draws. Tests
 * queue pointer events and run a frame; the system then finds the topmost graphic under the
 * pointer and either keeps the press for a control or leaves it for the game to see. Groups,
 * masks, canvas sort order and sibling order affect that choice, and several of them shape the
 * draw list too. Because pointerDown() and pointerUp() describe a single frame, the tests read
 * them straight after the frame in question.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_areas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_fixture.h"

using namespace bb;
using bb::test::UiFixture;

namespace {

struct Controls : UiFixture {
    int clicks = 0;
    bool gameSawPress = false;
    // The pivot is moved to the lower-left corner, so `pos` and `size` give the clickable area
    // directly: {100, 100} and {200, 100} cover x 100..300 and y 100..200. Clicks from buttons
    // made here add to one shared counter.
    Button& button(const char* name, Vec2 pos, Vec2 size, RectTransform* parent = nullptr) {
        RectTransform& r = box(name, {0, 0}, {0, 0}, pos, size, parent);
        r.pivot = {0, 0};
        r.gameObject().addComponent<Image>();
        Button& b = r.gameObject().addComponent<Button>();
        b.onClick.addListener([this] { ++clicks; });
        return b;
    }
    /// Presses at `p`, releases at `release`, and records whether the game saw the press.
    void pressRelease(Vec2 p, Vec2 release) {
        engine.input().queuePointer({PointerEvent::Type::Down, p});
        frame();
        // Has to be read between the two frames, since the next one replaces the press state.
        gameSawPress = engine.input().pointerDown();
        engine.input().queuePointer({PointerEvent::Type::Up, release});
        frame();
    }
    // Finds the most opaque vertex in the last drawn frame, or 0 when nothing was drawn. The cast
    // is needed because ui() is not const.
    float maxAlpha() const {
        uint8_t a = 0;
        for (const UiVertex& v : const_cast<Controls*>(this)->ui().drawList().vertices)
            a = std::max(a, v.a);
        return a / 255.0f;
    }
};

} // namespace

TEST_F(Controls, PressOnButtonIsConsumedAndClicksOnRelease) {
    button("play", {100, 100}, {200, 100});
    pressRelease({150, 150}, {160, 160});
    EXPECT_FALSE(gameSawPress) << "a press on a control must not also reach the game";
    EXPECT_EQ(clicks, 1);
    // Nothing lies under (900, 900), so the press passes through and the earlier click count stays
    // as it was.
    pressRelease({900, 900}, {900, 900});
    EXPECT_TRUE(gameSawPress) << "a press elsewhere reaches the game";
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ReleaseAwayFromTheButtonDoesNotClick) {
    button("play", {100, 100}, {200, 100});
    engine.input().queuePointer({PointerEvent::Type::Down, {150, 150}});
    frame();
    // The press was hidden from the game, so this flag is how game code learns that the pointer is
    // held by a control.
    EXPECT_TRUE(ui().capturingPointer()) << "the game can tell the held press is not its own";
    engine.input().queuePointer({PointerEvent::Type::Up, {600, 600}});
    frame();
    EXPECT_TRUE(engine.input().pointerUp());
    // The game does see the release, so the capture must last through this frame; otherwise the
    // release would look like the end of a press of the game's own. One frame later it is gone.
    EXPECT_TRUE(ui().capturingPointer()) << "still the control's in the frame of its release";
    frame();
    EXPECT_FALSE(ui().capturingPointer());
    pressRelease({150, 150}, {600, 600});
    EXPECT_FALSE(gameSawPress);
    EXPECT_EQ(clicks, 0);
}

// Both events arrive before a single frame, so they must be handled in order and not merged into
// the final "up" state, which would lose the click.
TEST_F(Controls, TapWithinOneFrameStillClicks) {
    button("play", {100, 100}, {200, 100});
    engine.input().queuePointer({PointerEvent::Type::Down, {150, 150}});
    engine.input().queuePointer({PointerEvent::Type::Up, {150, 150}});
    frame();
    EXPECT_FALSE(engine.input().pointerDown());
    EXPECT_EQ(clicks, 1);
}

// A press is either consumed and clicks, or reaches the game and does not click. Each row after
// the first switches off one condition, which shows that any one of them is enough to let the
// press through.
TEST_F(Controls, GroupsAndActivationDecideWhoGetsThePress) {
    struct Case {
        const char* what;
        bool interactable, blocksRaycasts, buttonActive, buttonInteractable;
        bool consumed;
    } cases[] = {
        {"plain", true, true, true, true, true},
        {"group not interactable lets the press through", false, true, true, true, false},
        {"group not blocking lets the press through", true, false, true, true, false},
        {"inactive button", true, true, false, true, false},
        {"button not interactable", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The panel stretches over the whole canvas with no insets, so the button keeps the same
        // window position as without it.
        RectTransform& panel = box(c.what, {0, 0}, {1, 1}, {}, {});
        CanvasGroup& g = panel.gameObject().addComponent<CanvasGroup>();
        g.interactable = c.interactable;
        g.blocksRaycasts = c.blocksRaycasts;
        Button& b = button("b", {100, 100}, {200, 100}, &panel);
        b.interactable = c.buttonInteractable;
        b.gameObject().setActive(c.buttonActive);
        clicks = 0;
        pressRelease({150, 150}, {150, 150});
        EXPECT_EQ(!gameSawPress, c.consumed) << c.what;
        EXPECT_EQ(clicks, c.consumed ? 1 : 0) << c.what;
        // Hides this case's panel, so its button cannot catch the press of the next one.
        panel.gameObject().setActive(false);
    }
}

TEST_F(Controls, TopMostGraphicWinsAcrossHierarchyAndSortOrder) {
    int lowClicks = 0;
    Button& low = button("low", {100, 100}, {200, 100});
    // Drops the shared counter's listener so that this button counts separately.
    low.onClick.removeAllListeners();
    low.onClick.addListener([&] { ++lowClicks; });
    // A later sibling draws on top; a plain image with no handler blocks but does not consume.
    RectTransform& cover = box("cover", {0, 0}, {0, 0}, {100, 100}, {50, 50});
    cover.pivot = {0, 0};
    cover.gameObject().addComponent<Image>();
    // (120, 120) lies inside both the cover, 100..150, and the button, 100..300. The press at
    // (250, 150) below meets the button alone.
    pressRelease({120, 120}, {120, 120});
    EXPECT_EQ(lowClicks, 0) << "covered by a later sibling";
    EXPECT_TRUE(gameSawPress) << "an image without a control does not take the press";
    pressRelease({250, 150}, {250, 150});
    EXPECT_EQ(lowClicks, 1);

    // A canvas with a higher sort order is hit first even though it was made later... and earlier.
    Canvas& top = createCanvas(scene(), "overlay", 5);
    GameObject& area = createUiObject(scene(), "area", &top.transform());
    area.getComponent<RectTransform>()->stretch();
    area.addComponent<Image>().color = Color::clear();
    int downs = 0;
    area.addComponent<PointerDownArea>().onPointerDownEvent.addListener([&] { ++downs; });
    // The overlay's 5 still beats 1. Giving the first canvas a value above 0 lets the overlay drop
    // below it later without a tie.
    canvas->sortOrder = 1;
    pressRelease({250, 150}, {250, 150});
    EXPECT_EQ(downs, 1) << "a transparent image still catches presses";
    EXPECT_EQ(lowClicks, 1);
    EXPECT_FALSE(gameSawPress);
    // The overlay is still there and still covers the window, so the sort order alone decides that
    // the button now gets the press.
    top.sortOrder = 0;
    pressRelease({250, 150}, {250, 150});
    EXPECT_EQ(lowClicks, 2) << "lower sort order draws first, so the button is on top now";
}

TEST_F(Controls, MaskClipsPressesAndDrawing) {
    RectTransform& strip = box("strip", {0, 0}, {0, 0}, {0, 0}, {300, 300});
    strip.pivot = {0, 0};
    strip.gameObject().addComponent<RectMask>();
    button("half out", {200, 100}, {200, 100}, &strip);
    // The button spans x 200..400 but the mask ends at 300, so x = 350 is on the button and still
    // has to miss.
    pressRelease({350, 150}, {350, 150});
    EXPECT_EQ(clicks, 0) << "outside the mask";
    pressRelease({250, 150}, {250, 150});
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(ui().drawList().batches.empty());
    // The strip has no image of its own, so the last batch belongs to the button and carries the
    // strip's clip rectangle.
    const UiBatch& b = ui().drawList().batches.back();
    EXPECT_EQ((std::vector<int>(b.clip, b.clip + 4)), (std::vector<int>{0, 0, 300, 300}));
}

TEST_F(Controls, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform& outer = box("outer", {0, 0}, {1, 1}, {}, {});
    outer.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = box("inner", {0, 0}, {1, 1}, {}, {}, &outer);
    inner.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& dot = box("dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}, &inner);
    dot.gameObject().addComponent<Image>().color = Color(1, 1, 1, 0.8f);
    frame();
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. Vertex alpha is
    // stored in a byte, hence a tolerance of one step in 255.
    EXPECT_NEAR(maxAlpha(), 0.2f, 1.0f / 255);
    // The group state leaves out the image's colour, so it is 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(groupStateOf(dot.gameObject()).alpha, 0.25f, 1e-6f);
    inner.gameObject().getComponent<CanvasGroup>()->ignoreParentGroups = true;
    frame();
    // The inner group now starts afresh without the outer one: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(maxAlpha(), 0.4f, 1.0f / 255);
}

TEST_F(Controls, ButtonShowsPressedLookWhileHeld) {
    Button& b = button("play", {100, 100}, {200, 100});
    engine.input().queuePointer({PointerEvent::Type::Down, {150, 150}});
    // Ten frames are a sixth of a second, which gives the change of look time to finish before
    // exact values are compared.
    for (int i = 0; i < 10; ++i)
        frame();
    RectTransform& r = *b.gameObject().getComponent<RectTransform>();
    EXPECT_FLOAT_EQ(r.feedbackScale, b.pressedScale);
    EXPECT_EQ(b.gameObject().getComponent<Image>()->tint, b.pressedColor);
    engine.input().queuePointer({PointerEvent::Type::Up, {150, 150}});
    for (int i = 0; i < 10; ++i)
        frame();
    // Releasing has to restore both the scale and the tint, again after ten frames.
    EXPECT_FLOAT_EQ(r.feedbackScale, 1);
    EXPECT_EQ(b.gameObject().getComponent<Image>()->tint, b.normalColor);
}

TEST_F(Controls, DrawListFollowsHierarchyOrder) {
    RectTransform& back = box("back", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    back.gameObject().addComponent<Image>().color = Color(1, 0, 0);
    RectTransform& front = box("front", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    front.gameObject().addComponent<Image>().color = Color(0, 0, 1);
    frame();
    const UiDrawList& dl = ui().drawList();
    // Two quads of six indices. The first index belongs to the red image, which was made first and
    // so lies behind; the last belongs to the blue one.
    ASSERT_EQ(dl.indices.size(), 12u);
    EXPECT_EQ(dl.vertices[dl.indices.front()].r, 255);
    EXPECT_EQ(dl.vertices[dl.indices.back()].b, 255);
    front.gameObject().setActive(false);
    frame();
    // An inactive object adds no quads, leaving the six indices of the red image.
    EXPECT_EQ(ui().drawList().indices.size(), 6u);
}

// The inner canvas can be reached both as a child of the panel and as a canvas in its own right.
// Six indices, one quad, show that it is drawn by one route only, and its rectangle must come from
// the panel and not from the window.
TEST_F(Controls, NestedCanvasIsLaidOutAndDrawnOnceWithItsTree) {
    RectTransform& panel = box("panel", {0, 0}, {0, 0}, {100, 100}, {400, 400});
    panel.pivot = {0, 0};
    GameObject& inner = createUiObject(scene(), "inner canvas", &panel.transform());
    inner.addComponent<Canvas>();
    RectTransform& r = *inner.getComponent<RectTransform>();
    r.stretch();
    inner.addComponent<Image>();
    frame();
    EXPECT_EQ(ui().drawList().indices.size(), 6u);
    const Rect wr = r.windowRect();
    EXPECT_EQ(wr, (Rect{100, 100, 400, 400}));
}

TEST_F(Controls, DragOnAStripCancelsTheButtonBelowAndATapDoesNot) {
    RectTransform& strip = box("strip", {0, 0}, {0, 0}, {0, 0}, {1080, 400});
    strip.pivot = {0, 0};
    // The clear image gives the strip a graphic without hiding anything, as transparent images
    // still take part in finding what is under the pointer.
    strip.gameObject().addComponent<Image>().color = Color::clear();
    DragArea& area = strip.gameObject().addComponent<DragArea>();
    int begins = 0, ends = 0;
    Vec2 moved;
    area.beginDrag = [&](const PointerDrag&) { ++begins; };
    // Summing the deltas shows whether movement made before the drag was recognised is lost.
    area.drag = [&](const PointerDrag& d) { moved += d.delta; };
    area.endDrag = [&](const PointerDrag& d) {
        ++ends;
        // The press position stays where the pointer went down, even though the swipe ends at x =
        // 30.
        EXPECT_EQ(d.pressPosition, (Vec2{150, 150}));
    };
    button("page button", {100, 100}, {200, 100}, &strip);

    struct Case {
        const char* what;
        float move; // pixels, over four frames
        int clicks, drags;
    } cases[] = {{"tap with a little jitter", 4, 1, 0}, {"swipe", -120, 0, 1}};
    for (const Case& c : cases) {
        // The counters are shared by both cases and must start again from zero.
        clicks = begins = ends = 0;
        moved = {};
        engine.input().queuePointer({PointerEvent::Type::Down, {150, 150}});
        frame();
        // The button takes the press at once, before it is known whether a drag will follow.
        EXPECT_FALSE(engine.input().pointerDown()) << c.what;
        for (int i = 1; i <= 4; ++i) {
            // Moves in four equal steps: 1 pixel a frame for the jitter, which stays too small to
            // count as a drag, and -30 a frame for the swipe.
            engine.input().queuePointer({PointerEvent::Type::Move, {150 + c.move * i / 4, 150}});
            frame();
        }
        engine.input().queuePointer({PointerEvent::Type::Up, {150 + c.move, 150}});
        frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(begins, c.drags) << c.what;
        EXPECT_EQ(ends, c.drags) << c.what;
        // The jitter reports no movement at all, while the swipe's deltas must come to the full
        // -120.
        EXPECT_NEAR(moved.x, c.drags ? c.move : 0, 1e-3f) << c.what << ": deltas add up to the whole drag";
    }
}
