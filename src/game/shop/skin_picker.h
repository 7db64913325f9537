#pragma once
// The shop's page carousel: pages side by side in a container that follows the finger, comes to
// rest on the page a flick points at, lets the player browse only the open pages, and pulses the
// right button while a newly opened page waits to be seen.
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_handler.h"

namespace bb {

class Button;
class RectTransform;
class ShopView;

class SkinPicker : public PointerHandler {
public:
    Ref<RectTransform> rTRN;
    Ref<ShopView> shop;
    int index = 0, lastIndex = 0, uiIndex = 1;
    bool free = false, locked = false;
    Vec2 pos;
    float aimPosX = 0, fromPosX = 0, scrollDuration = 0;
    double fromTime = 0;
    float speedX = 0, speedFactor = 13, margin = 0, scale = 1, dragStartX = 0;
    Ref<Button> leftButton, rightButton, closeButton;
    Ref<GameObject> hintBadge;
    Tween buttonTween;

    /// Lays the pages out: `shopWidth` and `pageWidth` in canvas units.
    void Init(float shopWidth, float pageWidth);
    void Setup(int idx);
    void ScrollToIndex(int toIndex);
    void LeftButtonTapped();
    void RightButtonTapped();
    void UpdateScroll();
    void UpdateButtons();
    void ShowNav();
    void HideNav();
    void CreateTween();
    void KillTween();
    /// A page's x in the container.
    float pageX(int page) const;

    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerDrag& d) override;
    void onDrag(const PointerDrag& d) override;
    void onEndDrag(const PointerDrag& d) override;
    void Update() override;

private:
    int pageCount() const;
    int openPages() const;
    float pageWidth_ = 0;
};

} // namespace bb
