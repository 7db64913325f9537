#pragma once
// Calls back as soon as a press lands on its graphics (e.g. "tap anywhere on the overlay").
// Give the object a graphic to hit; an Image with a transparent colour makes an invisible area.
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace bb {

class PointerDownArea : public PointerHandler {
public:
    UiEvent onPointerDownEvent;
    void onPointerDown() override { onPointerDownEvent.invoke(); }
};

} // namespace bb
