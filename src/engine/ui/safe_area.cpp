/*
 * Returns the installed provider's safe rectangle for the current screen size, or the whole window
 * without one.
 */
#include "engine/ui/safe_area.h"

#include "engine/runtime/engine.h"

namespace bb {

Rect safeArea(Engine& engine) {
    const Screen& s = engine.input().screen();
    if (const SafeAreaProvider* p = engine.service<SafeAreaProvider>()) return p->safeArea(s.width, s.height);
    return {0, 0, float(s.width), float(s.height)};
}

} // namespace bb
