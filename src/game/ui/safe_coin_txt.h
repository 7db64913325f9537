#pragma once
// Keeps the coin counter in the top-right corner of the part of the screen no notch covers.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/rect.h"

namespace bb {

class RectTransform;

class SafeCoinTxt : public Behaviour {
  public:
    Ref<RectTransform> Panel;
    Rect LastSafeArea;

    void Awake() override;
    void Update() override;
    void Refresh();
    Rect GetSafeArea() const;
    void ApplySafeArea(Rect r);
};

} // namespace bb
