#pragma once
// The part of the window that no notch, rounded corner or system bar covers.
//
// Backends that know better (a phone browser) install a SafeAreaProvider as an engine service;
// otherwise the whole window is safe.
#include "engine/ui/rect.h"

namespace bb {

class Engine;

class SafeAreaProvider {
public:
    virtual ~SafeAreaProvider() = default;
    /// The safe rectangle in window pixels (origin bottom-left) for a window of that size.
    virtual Rect safeArea(int windowWidth, int windowHeight) const = 0;
};

/// The safe rectangle in window pixels for the engine's current screen.
Rect safeArea(Engine& engine);

} // namespace bb
