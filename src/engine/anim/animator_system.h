#pragma once
// Updates the scene's Animators once per frame, after the tweens, in the order they woke.
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_system.h"

namespace bb {

class Animator;
class Scene;

class AnimatorSystem : public SceneSystem {
  public:
    static constexpr int kOrder = SystemOrder::Animation;
    explicit AnimatorSystem(Scene& scene) : scene_(scene) {}

    /// Called by Animator::Awake. Animators woken during an update start on the next frame.
    void add(Animator& animator);
    void update() override;

  private:
    Scene& scene_;
    std::vector<Ref<Animator>> animators_;
};

} // namespace bb
