#include "game/ball/eye_script.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/ball/ball_stage.h"

namespace bb {

namespace {
// Seconds the eyes stay open between blinks, at random, and each frame of a blink lasts.
constexpr float kShortestOpen = 0.1f, kLongestOpen = 5, kBlinkFrame = 0.04f;
// A bounce squints at once: the eyes hold nearly shut a moment, then open.
constexpr int kSquintFrame = 2;
constexpr float kSquintPause = 0.4f;
} // namespace

void EyeScript::Start() { routine_ = startRoutine(blink(false)); }

void EyeScript::Bounce() {
    stopRoutine(routine_);
    routine_ = startRoutine(blink(true));
}

Routine EyeScript::blink(bool squint) {
    BallStage& stage = scene().system<BallStage>();
    if (squint) {
        index_ = kSquintFrame;
        rest_ = kSquintPause;
    } else {
        index_ = 0;
        rest_ = stage.randomRange(kShortestOpen, kLongestOpen);
    }
    for (;;) {
        co_await WaitForSeconds{rest_};
        while (index_ < int(frames.size())) {
            co_await WaitForSeconds{kBlinkFrame};
            ++index_;
        }
        index_ = 0;
        rest_ = stage.randomRange(kShortestOpen, kLongestOpen);
    }
}

void EyeScript::LateUpdate() {
    if (follow) transform().setPosition(follow->position());
    if (bendJoint) transform().setLocalRotation(slerp(Quat::identity(), bendJoint->localRotation(), lean));
    if (frames.empty()) return;
    float open = frames[size_t(shownFrame())];
    for (Transform* eye : {leftEye.get(), rightEye.get()})
        if (eye) eye->setLocalScale({1, std::max(open, 0.05f), 1});
}

} // namespace bb
