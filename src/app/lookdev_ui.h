#pragma once

namespace bb {

class Scene;

/// The lookdev scene's UI: a title and a coin line in English and Chinese over the 3D view.
void addLookdevUi(Scene& scene);

} // namespace bb
