/*
 * Advances the raw clock by each frame's length and the scaled clock by its clamped, scaled part.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace bb {

void Time::beginFrame(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    unscaledDeltaTime = realSeconds;
    unscaledTime += realSeconds;
    deltaTime = std::min(realSeconds, maximumDeltaTime) * timeScale;
    time += deltaTime;
    ++frameCount;
}

} // namespace bb
