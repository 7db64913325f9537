#pragma once
// Text painted in the world (a bonus block's amount, a wheel slice's number): the text's glyphs
// copied out of the UI's font atlas into a texture of the label's own, drawn as quads. Nothing is shared with
// the atlas afterwards, so the label stays right when the atlas is rebuilt. Equal labels share
// one mesh and material (they draw together), made once for the run.
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace bb {

class FontLibrary;
class GameObject;

/// Gives `label` a renderer that shows `text` centred in a `size` rectangle (world units, in its
/// xy plane, facing -z), as large as fits up to 2.4 units per em. `fonts` is asked only for a label not made
/// before.
void showWorldLabel(GameObject& label, const std::function<FontLibrary&()>& fonts, const std::string& text,
                    Color color, Vec2 size);

} // namespace bb
