#pragma once
// The scene's UI: routes presses to controls before the game sees them, and builds the frame's
// UiDrawList for the renderer.
//
// earlyUpdate: the top-most graphic under a new press (canvases by sort order, then hierarchy
// order, respecting active objects, enabled graphics, canvas groups and masks) picks the nearest
// handler above it; an interactable handler takes the press and Input::consumePointerDown() hides
// it from the game. A click fires when the press is released over the same handler.
// lateUpdate: paints every canvas into drawList() (not in a headless engine), then the overlay
// (the developer windows) on top.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"

namespace bb {

class Canvas;
class Engine;
class FontLibrary;
class GameObject;
class PointerHandler;
class Scene;

class UiSystem : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::Ui;
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

    void earlyUpdate() override;
    void lateUpdate() override;

    /// What to draw over the 3D scene this frame (built in lateUpdate).
    const UiDrawList& drawList() const { return drawList_; }
    /// The top-most graphic under a window point that presses can hit, or null.
    Graphic* raycast(Vec2 windowPoint);
    /// The handler that would take a press at the point, interactable or not; null when none.
    PointerHandler* handlerAt(Vec2 windowPoint);
    /// The handler that would take a drag starting at the point; null when none.
    PointerHandler* dragHandlerAt(Vec2 windowPoint);
    /// A control holds the current press, or released it this frame: the game should ignore the
    /// pointer's hold and release then too.
    bool capturingPointer() const { return bool(pressed_) || bool(dragTarget_) || releasedThisFrame_; }
    /// Pixels the pointer must move before a press becomes a drag (by the screen's density).
    float dragThreshold() const;
    /// The engine's fonts (made on first use and kept as an engine service).
    FontLibrary& fonts();

private:
    struct Visit {
        Graphic& graphic;
        PaintContext ctx;
        std::optional<Rect> clip;
        GroupState group;
    };
    using Visitor = std::function<void(const Visit&)>;
    void walk(const Visitor& fn);
    void walkObject(GameObject& go, const Affine2& parentToWindow, GroupState group, std::optional<Rect> clip,
                    float scale, const Visitor& fn);
    PointerHandler* findHandler(Vec2 p, bool dragOnly);
    void routePointer();
    void paintCanvases();
    void endGesture(Vec2 p);

    Scene& scene_;
    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    UiDrawList drawList_;
    Ref<PointerHandler> pressed_, dragTarget_;
    Vec2 pressPosition_, lastPosition_;
    bool dragging_ = false;
    bool releasedThisFrame_ = false;
};

} // namespace bb
