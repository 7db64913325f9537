#pragma once
// Base of everything the UI draws (images, texts): a colour and whether presses can hit it.
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace bb {

class FontLibrary;
class RectTransform;
class UiPainter;

/// What a graphic needs to paint itself this frame.
struct PaintContext {
    Affine2 toWindow;      ///< the graphic's rectangle space to window pixels
    float groupAlpha = 1;  ///< product of the canvas groups above
    float canvasScale = 1; ///< window pixels per canvas unit
    FontLibrary* fonts = nullptr;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Presses can land on it (even when fully transparent).
    bool raycastTarget = true;
    /// Multiplies `color`; controls drive it for their pressed and disabled looks.
    Color tint = Color::white();

    RectTransform& rectTransform() const;
    /// `color` x `tint`, with the groups' alpha applied.
    Color finalColor(float groupAlpha) const;

    void Awake() override;
    /// Appends this graphic's triangles.
    virtual void paint(UiPainter& painter, const PaintContext& ctx) = 0;
};

} // namespace bb
