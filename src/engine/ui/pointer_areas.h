#pragma once
// Areas that report raw pointer gestures: a press landing (e.g. "tap anywhere on the overlay")
// and drags. Give the object a graphic to hit; an Image with a transparent colour makes an
// invisible area.
#include <functional>

#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace bb {

class PointerDownArea : public PointerHandler {
public:
    UiEvent onPointerDownEvent;
    void onPointerDown() override { onPointerDownEvent.invoke(); }
};

/// Reports drags that start on its graphics (or on controls below it, such as the buttons of a
/// scrolling strip).
class DragArea : public PointerHandler {
public:
    std::function<void(const PointerDrag&)> beginDrag, drag, endDrag;
    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerDrag& d) override {
        if (beginDrag) beginDrag(d);
    }
    void onDrag(const PointerDrag& d) override {
        if (drag) drag(d);
    }
    void onEndDrag(const PointerDrag& d) override {
        if (endDrag) endDrag(d);
    }
};

} // namespace bb
