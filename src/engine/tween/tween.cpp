/*
 * Runs one tween through its delay, start, loops and end, and forwards the handle's calls to it.
 * step counts down the delay, captures the start value once, then applies the eased amount,
 * leaving each completed loop to finishLoop. Callbacks may end the tween through its handle, so
 * its state is tested again after onStart and between the loop callbacks. Handle calls go through
 * live, which yields null for an ended tween or a dead target.
 */
#include "engine/tween/tween.h"

namespace bb {

void TweenCore::start() {
    captureStart();
    started_ = true;
    if (onStart) onStart();
}

float TweenCore::amountAt(float t, int loop) const {
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    float e = evaluate(ease, backward ? 1 - t : t);
    // Incremental adds the loops already run, so the end of loop 2 gives 2 + 1 = 3 times the
    // change.
    return loopType == LoopType::Incremental ? float(loop) + e : e;
}

void TweenCore::step(float dt) {
    if (finished_) return;
    if (delayLeft_ < 0) delayLeft_ = delay;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The time beyond the delay goes into the first loop: with 0.1 left and a dt of 0.25, 0.15
        // is played.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (!started_) start();
    if (finished_) return;
    elapsed_ += dt;
    while (elapsed_ >= duration) {
        finishLoop();
        if (finished_) return;
        // Zero-length endless loops would spin forever: one per step.
        if (duration <= 0) return;
    }
    apply(amountAt(elapsed_ / duration, loop_));
    if (onUpdate) onUpdate();
}

void TweenCore::finishLoop() {
    bool last = loops >= 0 && loop_ + 1 >= loops;
    apply(amountAt(1, loop_));
    ++loop_;
    elapsed_ = last ? duration : elapsed_ - duration;
    if (last) finished_ = true;
    if (onUpdate) onUpdate();
    // Tests killed_ rather than finished_, which the last loop has already set while its remaining
    // callbacks are still due.
    if (killed_) return;
    if (onStepComplete) onStepComplete();
    if (killed_) return;
    if (last && onComplete) onComplete();
}

void TweenCore::complete() {
    if (finished_ || loops < 0) return;
    if (!started_) start();
    if (finished_) return;
    // Uses the last loop's own end: a Yoyo tween of 2 loops finishes back at its start value.
    apply(amountAt(1, loops - 1));
    loop_ = loops;
    finished_ = true;
    if (onComplete) onComplete();
}

// ---- handle

TweenCore* Tween::live() const {
    auto core = core_.lock();
    return core && !core->finished() && core->targetAlive() ? core.get() : nullptr;
}

bool Tween::isActive() const { return live() != nullptr; }

bool Tween::isPlaying() const {
    TweenCore* c = live();
    return c && !c->paused;
}

Tween& Tween::setEase(Ease e) {
    if (TweenCore* c = live()) c->ease = e;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (TweenCore* c = live()) c->delay = seconds;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (TweenCore* c = live()) {
        // A count of 0 still plays one loop, and any negative count, such as -5, is stored as -1.
        c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (TweenCore* c = live()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (TweenCore* c = live()) c->relative = relative;
    return *this;
}

Tween& Tween::onStart(std::function<void()> f) {
    if (TweenCore* c = live()) c->onStart = std::move(f);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> f) {
    if (TweenCore* c = live()) c->onUpdate = std::move(f);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> f) {
    if (TweenCore* c = live()) c->onStepComplete = std::move(f);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> f) {
    if (TweenCore* c = live()) c->onComplete = std::move(f);
    return *this;
}

void Tween::kill(bool complete) {
    TweenCore* c = live();
    if (!c) return;
    if (complete) c->complete();
    c->kill();
}

void Tween::complete() {
    if (TweenCore* c = live()) c->complete();
}

void Tween::pause() {
    if (TweenCore* c = live()) c->paused = true;
}

void Tween::play() {
    if (TweenCore* c = live()) c->paused = false;
}

} // namespace bb
