#pragma once
// A per-scene service that the frame steps at fixed points: physics, tweens, animation, UI,
// rendering. Systems run in ascending `order` within each phase.
namespace bb {

namespace SystemOrder {
inline constexpr int Ui = 50;
inline constexpr int Physics = 100;
inline constexpr int Tweens = 200;
inline constexpr int Animation = 300;
inline constexpr int Audio = 400;
inline constexpr int Render = 900;
} // namespace SystemOrder

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Before behaviours' Update (input handling such as UI hit tests).
    virtual void earlyUpdate() {}
    /// After behaviours' FixedUpdate, once per fixed step; `dt` in seconds.
    virtual void fixedStep(float dt) { (void)dt; }
    /// After Update and routines.
    virtual void update() {}
    /// After behaviours' LateUpdate.
    virtual void lateUpdate() {}
    /// After rendering, before deferred destruction.
    virtual void endOfFrame() {}
};

} // namespace bb
