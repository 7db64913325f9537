#pragma once
// A tappable control: clicks when a press is released over it, with a tint and a slight shrink
// while held so the finger gets feedback. Looks ease in unscaled time (they work while paused).
#include "engine/math/color.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace bb {

class Graphic;

class Button : public PointerHandler {
public:
    UiEvent onClick;
    /// The graphic the tint applies to; the first graphic on the object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color::rgb8(200, 200, 200);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float pressedScale = 0.94f; ///< of the object's own scale, while held over it
    float fadeDuration = 0.08f; ///< seconds (unscaled) to ease between looks

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void onPointerUp(bool over) override;
    void onPressedOver(bool over) override { pressedOver_ = over; }
    void onPointerDown() override { pressedOver_ = true; }

private:
    Graphic* graphic();
    void applyLook(float t);

    bool pressedOver_ = false;
    float look_ = 0; ///< 0 normal .. 1 pressed
};

} // namespace bb
