#pragma once
// Steps the engine's audio device once per frame (the null device keeps time this way).
#include "engine/scene/scene_system.h"

namespace bb {

class Scene;

class AudioSystem : public SceneSystem {
  public:
    static constexpr int kOrder = SystemOrder::Audio;
    explicit AudioSystem(Scene& scene) : scene_(scene) {}
    void update() override;

  private:
    Scene& scene_;
};

} // namespace bb
