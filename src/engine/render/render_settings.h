#pragma once
// A scene's look: the sky gradient behind everything, fog and ambient light.
#include "engine/math/color.h"

namespace bb {

struct RenderSettings {
    Color skyTop = Color::hex(0x5ec8f2);
    Color skyBottom = Color::hex(0xd8f3fb);
    /// Light every lit surface gets from all around, added to the sun's.
    Color ambient = Color(0.55f, 0.58f, 0.62f);
    bool fog = true;
    /// Usually the sky's bottom colour, so far things melt into the horizon.
    Color fogColor = Color::hex(0xd8f3fb);
    float fogStart = 30;  ///< world units from the camera
    float fogEnd = 120;   ///< world units; full fog from here on
};

} // namespace bb
