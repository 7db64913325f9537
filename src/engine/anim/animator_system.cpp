/*
 * Steps each registered Animator with the scaled or unscaled frame time, then drops references
 * that have gone null.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb {

void AnimatorSystem::add(Animator& animator) { animators_.emplace_back(animator); }

void AnimatorSystem::update() {
    const Time& time = scene_.engine().time();
    // The count is fixed first and elements are reached by index, since add() during an update may
    // reallocate the vector.
    for (size_t i = 0, count = animators_.size(); i < count; ++i) {
        Animator* a = animators_[i].get();
        if (!a) continue;
        a->update(a->updateMode() == AnimatorUpdateMode::Unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

} // namespace bb
