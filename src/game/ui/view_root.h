#pragma once
// The common root of the overlay screens: an object filling the canvas that carries the
// screen's script and opacity group, with a container child for the screen's visuals.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/ui_kit.h"

namespace bb {

/// Builds the root named `name` under `canvas` and lets `wire(view, container)` add the screen's
/// parts. The root stays switched off meanwhile, so the creation hook sees the screen whole.
template <class View, class Wire>
View& buildViewRoot(Scene& scene, Transform& canvas, const std::string& name, Wire&& wire) {
    GameObject& root = ui_kit::fill(scene, name, canvas);
    root.setActive(false);
    View& view = root.addComponent<View>();
    view.fade = &root.addComponent<CanvasGroup>();
    GameObject& container = ui_kit::fill(scene, "container", root.transform());
    view.container = &container;
    wire(view, container.transform());
    root.setActive(true);
    return view;
}

} // namespace bb
