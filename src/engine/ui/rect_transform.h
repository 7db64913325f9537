#pragma once
// The layout rectangle of a UI object, beside its Transform.
//
// Each rectangle is placed inside its parent's: the anchors pick a point or a stretch of the
// parent (0..1 per axis), `sizeDelta` adds to the anchored size, and `anchoredPosition` moves the
// pivot away from the anchors' reference point. The Transform's local scale (x, y) and rotation
// about z apply around the pivot, so scale and rotation tweens work on UI objects too. A rectangle
// whose object has no parent rectangle is the canvas itself and covers the whole window.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace bb {

class Canvas;
class Scene;
class Transform;
class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}; ///< fractions of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};   ///< fractions of this rectangle
    Vec2 anchoredPosition;    ///< canvas units, pivot from the anchors' reference point
    Vec2 sizeDelta{100, 100}; ///< canvas units added to the anchored size
    /// Extra scale about the pivot that controls use for press feedback; multiplies the Transform's.
    float feedbackScale = 1;

    /// Both anchors at one point.
    void setAnchor(Vec2 point) { anchorMin = anchorMax = point; }
    /// Fills the parent with the given insets (canvas units).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The parent object's rectangle, or null at the root.
    RectTransform* parentRect() const;
    /// The canvas at the root of this tree, or null.
    Canvas* canvas() const;

    /// The rectangle in its own space (origin at the pivot), canvas units.
    Rect rect() const;
    /// Maps this rectangle's space into its parent's.
    Affine2 localToParent() const;
    /// Maps this rectangle's space into canvas units (origin bottom-left of the window).
    Affine2 localToCanvas() const;
    /// Maps this rectangle's space into window pixels (origin bottom-left).
    Affine2 localToWindow() const;
    /// Bounds of the rectangle in canvas units.
    Rect canvasRect() const { return localToCanvas().applyBounds(rect()); }
    /// Bounds of the rectangle in window pixels.
    Rect windowRect() const { return localToWindow().applyBounds(rect()); }
    /// Where the pivot is on the window, pixels (a screen-space "position" of the rectangle).
    Vec2 windowPivot() const { return localToWindow().apply({0, 0}); }
    /// A window pixel point in this rectangle's space.
    Vec2 windowToLocal(Vec2 windowPoint) const { return localToWindow().inverse().apply(windowPoint); }
    /// Moves the pivot onto a window pixel point (by changing anchoredPosition).
    void setWindowPosition(Vec2 windowPoint);
    /// Whether a window pixel point lies inside the (possibly rotated) rectangle.
    bool containsWindowPoint(Vec2 windowPoint) const;
    /// Where the pivot sits in the parent's space (the anchors' reference point plus the offset).
    Vec2 pivotInParent() const;
};

/// A new UI object with a RectTransform, under `parent` (a UI object or canvas).
GameObject& createUiObject(Scene& scene, std::string name, Transform* parent);
/// A new root object carrying a Canvas (and its RectTransform).
Canvas& createCanvas(Scene& scene, std::string name = "Canvas", int sortOrder = 0);

} // namespace bb
