// The desktop's main loop and clock: frames in a loop, paced by vsync or else by sleeping.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/backend/platform.h"

namespace bb::platform {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int runMainLoop(std::unique_ptr<FrameLoop> loop, int framesPerSecond) {
    const double period = 1.0 / std::max(framesPerSecond, 1);
    for (;;) {
        double start = now();
        if (!loop->frame()) break;
        // Vsync usually paces the loop; this keeps it near the target when the display does not.
        double rest = period - (now() - start) - 0.001;
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    return loop->finish();
}

} // namespace bb::platform
