#pragma once
// Tweens: a value driven from where it is toward an end value over a duration.
//
// A `Tween` is a handle to one running tween, safe to keep and use after the tween has ended
// (every call then does nothing). The fluent setters change the tween in place and may be
// called while it runs ("make the move linear from now on"). Tweens are made by the functions
// in tweens.h and stepped by the scene's TweenSystem.
//
// One step of a tween, each frame after Update and routines:
//   1. a tween whose target was destroyed is dropped silently (no callbacks);
//   2. a paused tween waits; otherwise its delay (if any) counts down first;
//   3. on its first step after the delay the start value is read from the target (so chained
//      tweens start where the previous one ended), and onStart runs;
//   4. the value is set for the elapsed time, then onUpdate runs;
//   5. each loop that ends runs onStepComplete; after the last loop, onComplete runs and the
//      tween ends.
// Time left over at the end of a loop carries into the next one.
#include <functional>
#include <memory>

#include "engine/scene/object.h"
#include "engine/tween/ease.h"

namespace bb {

enum class LoopType {
    Restart,     ///< every loop runs from start to end
    Yoyo,        ///< odd loops run back from end to start
    Incremental, ///< every loop continues from where the previous one ended
};

/// Where a tween's value lives: the identity used by killTweensOf and the object it dies with.
struct TweenTarget {
    const void* key = nullptr;       ///< compared by killTweensOf
    std::shared_ptr<LifeToken> life; ///< null: lives as long as the scene
};

/// The state of one tween; typed values live in subclasses (see tweens.cpp).
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    float duration = 0; ///< seconds per loop
    float delay = 0;    ///< seconds before the first loop
    int loops = 1;      ///< number of loops; -1 runs endlessly
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false; ///< steps with unscaled time, so it runs at time scale 0
    bool relative = false; ///< the end value is an offset from the start value
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
    TweenTarget target;

    bool finished() const { return finished_; }
    bool targetAlive() const { return !target.life || target.life->alive; }
    /// Advances by `dt` seconds.
    void step(float dt);
    /// Jumps to the end of the last loop and runs onComplete; endless tweens ignore it.
    void complete();
    /// Ends without touching the value or running callbacks.
    void kill() { killed_ = finished_ = true; }

  protected:
    /// Reads the start value from the target (and applies `relative`).
    virtual void captureStart() {}
    /// Sets the value to start + (end - start) * amount.
    virtual void apply(float amount) { (void)amount; }

  private:
    void start();
    float amountAt(float t, int loop) const;
    void finishLoop();

    float delayLeft_ = -1; // -1: not yet counting
    float elapsed_ = 0;    // seconds into the current loop
    int loop_ = 0;         // loops finished
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;
};

/// Handle to a tween; copyable, cheap, and empty once the tween has ended.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    /// Still running (or waiting for its delay) and its target alive.
    bool isActive() const;
    /// Active and not paused.
    bool isPlaying() const;

    Tween& setEase(Ease e);
    /// Seconds before the first loop starts; set it before the tween starts.
    Tween& setDelay(float seconds);
    /// `count` loops in all (-1: endless).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    /// With true, steps with unscaled time (keeps running while the time scale is 0).
    Tween& setUnscaled(bool unscaled = true);
    /// With true, the end value is an offset from the value at the start; set it before the start.
    Tween& setRelative(bool relative = true);
    Tween& onStart(std::function<void()> f);
    Tween& onUpdate(std::function<void()> f);
    Tween& onStepComplete(std::function<void()> f);
    Tween& onComplete(std::function<void()> f);

    /// Ends the tween; with `complete` it first jumps to the end and runs onComplete.
    void kill(bool complete = false);
    /// Jumps to the end of the last loop and runs onComplete (endless tweens ignore it).
    void complete();
    void pause();
    void play();

  private:
    TweenCore* live() const;
    std::weak_ptr<TweenCore> core_;
};

} // namespace bb
