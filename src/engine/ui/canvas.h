#pragma once
// The root of a UI tree: maps a portrait reference resolution onto the window.
//
// Layouts are authored in canvas units against 1080 x 1920. By default the canvas scales by the
// smaller of the two window/reference ratios ("expand"): the whole reference area always fits, and
// on a phone taller than 9:16 the canvas keeps its 1080 width and grows taller, so edge-anchored
// controls move to the edges while centred content keeps its size.
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace bb {

class RectTransform;

enum class CanvasScaleMode {
    Expand,             ///< scale by the smaller of width and height ratios
    MatchWidthOrHeight, ///< blend the ratios logarithmically by `matchWidthOrHeight`
};

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920}; ///< canvas units
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f; ///< 0 matches width, 1 height (MatchWidthOrHeight only)
    /// Higher draws later (on top) and is hit-tested first (root canvases only).
    int sortOrder = 0;

    /// Window pixels per canvas unit for a window of `window` pixels.
    static float scaleFor(Vec2 window, Vec2 reference, CanvasScaleMode mode, float match);
    /// Window pixels per canvas unit now.
    float scaleFactor() const;
    /// The window's size in pixels.
    Vec2 windowSize() const;
    /// The canvas's size in canvas units (window size / scale factor).
    Vec2 size() const;
    RectTransform& rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bb
