/*
 * Collects pointer, key and text events between frames and turns them into per-frame state when
 * beginFrame runs. Scripted and queued pointer events share one path through apply, so the
 * recorder sees both.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace bb {

void Input::setScript(std::vector<ScriptedPointer> script) {
    // The sort must be stable: a Down and an Up due at the same frame keep their given order.
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptedPointer& a, const ScriptedPointer& b) { return a.frame < b.frame; });
    script_ = std::move(script);
    scriptNext_ = 0;
}

void Input::apply(int frame, const PointerEvent& e) {
    position_ = e.position;
    switch (e.type) {
    case PointerEvent::Type::Down:
        // A repeated Down while held is no new press; the recorder still gets it.
        if (!held_) pressed_ = true;
        held_ = true;
        break;
    case PointerEvent::Type::Up:
        if (held_) released_ = true;
        held_ = false;
        break;
    case PointerEvent::Type::Move: break;
    }
    if (recorder_) recorder_(frame, e);
}

void Input::beginFrame(int frame) {
    pressed_ = released_ = consumed_ = false;
    for (auto& k : keys_) k.pressed = k.released = false;
    while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= frame) apply(frame, script_[scriptNext_++].event);
    // Live events follow the scripted ones, so they have the last word on position_ and held_.
    for (const PointerEvent& e : queued_) apply(frame, e);
    queued_.clear();
    for (const QueuedKey& q : queuedKeys_) {
        KeyState& k = keys_[int(q.key)];
        if (q.down && !k.held) k.pressed = true;
        if (!q.down && k.held) k.released = true;
        k.held = q.down;
    }
    queuedKeys_.clear();
    typed_ = std::move(queuedText_);
    queuedText_.clear();
}

} // namespace bb
