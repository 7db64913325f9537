/*
 * Holds the scene's tweens and steps them once per update. While update runs, add puts new tweens
 * in added_, so the list being walked neither grows nor moves; after the walk the finished ones
 * are erased and the new ones appended. Killing only marks a tween, and a later sweep in update
 * removes it.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb {

Tween TweenSystem::add(std::shared_ptr<TweenCore> core) {
    Tween handle{core};
    (updating_ ? added_ : tweens_).push_back(std::move(core));
    return handle;
}

int TweenSystem::killTweensOf(const void* key, bool complete) {
    int n = 0;
    auto visit = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
        // Completing runs callbacks, which may add tweens (even a new one of the same target):
        // only those there before are visited.
        for (size_t i = 0, count = list.size(); i < count; ++i) {
            // Holds its own reference, since a callback run by complete may add a tween and make
            // the vector reallocate.
            std::shared_ptr<TweenCore> t = list[i];
            if (t->finished() || t->target.key != key || !t->targetAlive()) continue;
            if (complete) t->complete();
            t->kill();
            ++n;
        }
    };
    visit(tweens_);
    visit(added_);
    return n;
}

void TweenSystem::killAll(bool complete) {
    for (size_t i = 0, count = tweens_.size(); i < count; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (complete && t->targetAlive()) t->complete();
        t->kill();
    }
    for (auto& t : added_)
        t->kill();
}

int TweenSystem::activeCount() const {
    auto live = [](const std::shared_ptr<TweenCore>& t) { return !t->finished() && t->targetAlive(); };
    return int(std::count_if(tweens_.begin(), tweens_.end(), live) +
               std::count_if(added_.begin(), added_.end(), live));
}

void TweenSystem::update() {
    const Time& time = scene_.engine().time();
    updating_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore& t = *tweens_[i];
        // Killing ahead of the finished test keeps a tween with a dead target from writing to it
        // or running callbacks.
        if (!t.targetAlive()) t.kill();
        if (t.finished() || t.paused) continue;
        t.step(t.unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->finished(); });
    for (auto& t : added_)
        tweens_.push_back(std::move(t));
    added_.clear();
}

} // namespace bb
