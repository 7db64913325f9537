#pragma once
// Automatic quality: the smoothed frame rate drops the graphics to the low setting at once when
// it falls below 40, and raises it again above 56 once `GameData.fpsChangeNum` (scene starts to
// wait, counted down by the save file's load) has run out; until then every scene starts low.
// Software rendering starts low. In
// development builds the rate shows in a corner as "FPS: 59.3 H".
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class Engine;
class Scene;
class Text;

class OptimizeFPS : public Behaviour {
  public:
    static Ref<OptimizeFPS> instance;
    static constexpr float lowerThreshold = 40.0f;
    static constexpr float higherThreshold = 56.0f;

    /// Frames per second, an exponential moving average (weight 0.02 per frame).
    float fps = 60;
    /// Frames since the text was last written.
    int counter = 0;
    bool isHighEnd = true;
    bool showFPS = false;
    Ref<Text> fpsText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void setQuality(int level);
    // Runs that nobody watches (headless, offscreen captures) keep the quality they were given.
    bool tuning_ = true;
};

/// The scene's frame-rate tuner with its text in the top-left corner.
void addFrameRateTuning(Scene& scene);

/// Drops to the low quality when the renderer is a software one; true then. The tuner does it
/// as its scene starts, and the loader before the first frame, which no tuner watches: drawn
/// high, that frame would make the multisampled buffers the first level then throws away.
bool startLowOnSoftware(Engine& engine);

} // namespace bb
