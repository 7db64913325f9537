#pragma once
// Something that reacts to presses on the graphics of its object or of its descendants.
//
// The UI system finds the top-most graphic under a press, then the nearest handler on that
// graphic's object or above it. A handler that is interactable takes the press (the game does
// not see it); otherwise the press goes through to the game.
#include "engine/scene/component.h"

namespace bb {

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
};

} // namespace bb
