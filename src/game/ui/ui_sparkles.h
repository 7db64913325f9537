#pragma once
// Twinkling sparks circling a banner: the interface's own little particle effect.
#include "engine/scene/component.h"

namespace bb {

class Scene;
class Transform;

class UiSparkles : public Behaviour {
  public:
    /// Degrees per second the ring of sparks turns.
    float spin = 40;
    void Update() override;
    /// The sparks fade out and stay out.
    void stop();

  private:
    bool stopped_ = false;
    float fade_ = 1;
};

/// A ring of `count` sparks (`radius` canvas units) under `parent`, on an object of its own.
UiSparkles& buildSparkles(Scene& scene, Transform& parent, int count, float radius);

} // namespace bb
