#pragma once
// Something that reacts to presses on the graphics of its object or of its descendants.
//
// The UI system finds the top-most graphic under a press, then the nearest handler on that
// graphic's object or above it. A handler that is interactable takes the press (the game does
// not see it); otherwise the press goes through to the game. Drags go to the nearest handler that
// handles drags (which may sit above a button): once the pointer has moved past a small threshold
// the drag begins and a press held by a different handler is cancelled without a click.
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace bb {

/// Window pixels, origin bottom-left.
struct PointerDrag {
    Vec2 pressPosition; ///< where the press went down
    Vec2 position;      ///< where the pointer is now
    Vec2 delta;         ///< movement since the last drag call
};

class PointerHandler : public Behaviour {
public:
    /// Own switch; canvas groups above can also switch interaction off.
    bool interactable = true;

    /// Own switch and every canvas group above.
    bool isInteractable();
    /// The press went down on it.
    virtual void onPointerDown() {}
    /// The press was released; `over` tells whether it was still over this handler.
    virtual void onPointerUp(bool over) { (void)over; }
    /// While pressed: whether the pointer is over it (for the pressed look).
    virtual void onPressedOver(bool over) { (void)over; }
    /// Whether it wants drags (then the drag callbacks below are called).
    virtual bool handlesDrag() const { return false; }
    virtual void onBeginDrag(const PointerDrag&) {}
    /// Each frame the pointer moved while dragging.
    virtual void onDrag(const PointerDrag&) {}
    virtual void onEndDrag(const PointerDrag&) {}
};

} // namespace bb
