/*
 * Works out where a UI rectangle lies from its anchors, pivot and offsets, and chains the maps of
 * each level up the parent tree into canvas units and window pixels. Nothing is cached: rect() and
 * pivotInParent() ask the parent again on each call, so a changed field shows up in the next
 * query. The canvas scale comes last, and the hit test and the window placement work by inverting
 * the combined map.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace bb {

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Insets of left 10 and right 30 in a parent 100 wide give a width of 60; with pivot.x 0.5 the
    // offset is 5 - 15 = -10, so the rectangle spans 10 to 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at its fraction of the inset rectangle.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    const RectTransform* r = this;
    while (RectTransform* p = r->parentRect())
        r = p;
    return r->gameObject().getComponent<Canvas>();
}

Rect RectTransform::rect() const {
    Vec2 size = sizeDelta;
    if (RectTransform* p = parentRect()) {
        Vec2 ps = p->rect().size();
        size += Vec2{(anchorMax.x - anchorMin.x) * ps.x, (anchorMax.y - anchorMin.y) * ps.y};
    } else if (Canvas* c = gameObject().getComponent<Canvas>()) {
        // A root canvas takes its size from the canvas alone; its own sizeDelta is ignored.
        size = c->size();
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::pivotInParent() const {
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        Vec2 lo{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
        Vec2 hi{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
        // The reference point lies at the pivot's fraction between the two anchors, so when the
        // anchors coincide the pivot drops out of it.
        return Vec2{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y} + anchoredPosition;
    }
    if (Canvas* c = gameObject().getComponent<Canvas>()) {
        Vec2 s = c->size();
        return {s.x * pivot.x, s.y * pivot.y};
    }
    return anchoredPosition;
}

Affine2 RectTransform::localToParent() const {
    Affine2 m = Affine2::translation(pivotInParent());
    // Returns before rotation, scale and feedbackScale, so none of them affects a root canvas.
    if (!parentRect() && gameObject().getComponent<Canvas>()) return m;
    // Only the turn about the view axis matters in 2D: read it off the rotated x axis.
    Vec3 xAxis = transform().localRotation() * Vec3::right();
    float angle = std::atan2(xAxis.y, xAxis.x);
    Vec3 s = transform().localScale();
    if (angle != 0) m = m * Affine2::rotation(angle);
    // The rightmost map applies first: scale, then turn, then move to the pivot's place.
    return m * Affine2::scaling(Vec2{s.x, s.y} * feedbackScale);
}

Affine2 RectTransform::localToCanvas() const {
    Affine2 m = localToParent();
    for (RectTransform* p = parentRect(); p; p = p->parentRect())
        m = p->localToParent() * m;
    return m;
}

Affine2 RectTransform::localToWindow() const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    return Affine2::scaling({s, s}) * localToCanvas();
}

void RectTransform::setWindowPosition(Vec2 windowPoint) {
    // For an invertible local map this cancels the rectangle's own step and leaves its parent's
    // map, the space in which anchoredPosition is measured.
    Affine2 parentToWindow = localToWindow() * localToParent().inverse();
    anchoredPosition += parentToWindow.inverse().apply(windowPoint) - pivotInParent();
}

bool RectTransform::containsWindowPoint(Vec2 windowPoint) const {
    Affine2 m = localToWindow();
    // inverse() gives the identity for a singular map, which would test the window point as if it
    // were local; a rectangle scaled to zero takes no hits.
    if (m.singular()) return false;
    return rect().contains(m.inverse().apply(windowPoint));
}

GameObject& createUiObject(Scene& scene, std::string name, Transform* parent) {
    GameObject& go = scene.createObject(std::move(name), parent);
    go.addComponent<RectTransform>();
    return go;
}

Canvas& createCanvas(Scene& scene, std::string name, int sortOrder) {
    GameObject& go = scene.createObject(std::move(name));
    go.addComponent<RectTransform>();
    Canvas& c = go.addComponent<Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

} // namespace bb
