#pragma once
// Windows drawn over the whole UI, such as the developer tools. Install one as an engine service
// (engine.setService<UiOverlay>(...)); the scene's UiSystem calls beginFrame before Update and
// endFrame after LateUpdate. Builds without developer tools have none.
#include "engine/ui/ui_draw_list.h"

namespace bb {

class Engine;

class UiOverlay {
public:
    virtual ~UiOverlay() = default;
    /// Starts the overlay's frame from the engine's input, screen and unscaled time.
    virtual void beginFrame(Engine& engine) = 0;
    /// Finishes the frame and appends its triangles to `out`.
    virtual void endFrame(UiDrawList& out) = 0;
    /// The pointer is over (or dragging) one of the overlay's windows: a press there is its own.
    virtual bool wantsPointer() const = 0;
};

} // namespace bb
