#pragma once
// Steps the tweens of one scene, after Update and routines (see tween.h for one tween's step).
// Tweens made while the system steps (in callbacks) take their first step on the next frame.
#include <memory>
#include <vector>

#include "engine/scene/scene_system.h"
#include "engine/tween/tween.h"

namespace bb {

class Scene;

class TweenSystem : public SceneSystem {
  public:
    static constexpr int kOrder = SystemOrder::Tweens;
    explicit TweenSystem(Scene& scene) : scene_(scene) {}

    /// Takes a new tween and returns its handle.
    Tween add(std::shared_ptr<TweenCore> core);
    /// Ends every tween made with this target key; with `complete` each jumps to its end first.
    /// Returns how many were ended.
    int killTweensOf(const void* key, bool complete = false);
    /// Ends every tween of the scene.
    void killAll(bool complete = false);
    /// Tweens running or waiting for their delay.
    int activeCount() const;

    void update() override;

  private:
    Scene& scene_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_; // made during update()
    bool updating_ = false;
};

} // namespace bb
