#pragma once
// Run-time settings the game may change and the renderer and frame loop read.

namespace bb {

class AppSettings {
public:
    /// `qualityLevelCount` is how many quality levels the renderer offers; level 0 is the highest.
    explicit AppSettings(int qualityLevelCount = 2);

    /// Frames per second the frame loop aims at; 0 or less means as fast as the display allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    /// Current quality level, 0 (highest) to `qualityLevelCount() - 1`.
    int qualityLevel() const { return qualityLevel_; }
    /// Levels outside the offered range are clamped into it, with a warning.
    void setQualityLevel(int level);
    int qualityLevelCount() const { return qualityLevelCount_; }

private:
    int qualityLevelCount_;
    int targetFrameRate_ = 0;
    int qualityLevel_ = 0;
};

} // namespace bb
