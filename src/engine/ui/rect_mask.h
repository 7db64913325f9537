#pragma once
// Clips the graphics below it (and presses on them) to its rectangle's window bounds, e.g. a
// scrolling strip of pages.
#include "engine/scene/component.h"

namespace bb {

class RectMask : public Component {};

} // namespace bb
