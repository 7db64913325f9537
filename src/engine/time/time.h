#pragma once
// Frame time. Scaled values stand still at time scale 0; unscaled ones go on.

namespace bb {

struct Time {
    float deltaTime = 0;          ///< seconds, scaled and clamped to maximumDeltaTime
    float unscaledDeltaTime = 0;  ///< seconds
    double time = 0;              ///< scaled seconds since start
    double unscaledTime = 0;      ///< seconds since start
    float timeScale = 1;
    float fixedDeltaTime = 0.02f; ///< seconds per fixed step (50 Hz)
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedTimeStep = false;

    /// Starts a frame that took `realSeconds`.
    void beginFrame(float realSeconds);
};

} // namespace bb
