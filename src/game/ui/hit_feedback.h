#pragma once
// What a score looks like: a "+N" that floats up from where it was earned, the grade words
// ("Perfect x3") and the HUD's counting score.
#include <array>
#include <string>

#include "engine/anim/state_behaviour.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class BallStage;
class Camera;
class Canvas;
class RectTransform;
class GameObject;
class Scene;
class Text;
struct ScoreFeedback;

/// The floating "+N": rises 30 canvas units a second and is gone when its state ends.
class PointsAppear : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// A grade word, chosen from "accuracy" when its state is entered.
class CoolBehaviour : public StateBehaviour {
public:
    /// Colours of the words good, great and perfect.
    std::array<Color, 3> coolMat = {Color::hex(0x7cf06a), Color::hex(0x5ad2ff), Color::hex(0xffd83a)};
    void OnStateEnter(Animator& a, const AnimatorStateInfo& state, int layer) override;
    /// The word fades over the last half of its state.
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
    /// The last update lands just short of the end, so the word is cleared outright.
    void OnStateExit(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// The HUD's score counter: counts up from "startPts" over the first third of its state.
class ScorePop : public StateBehaviour {
public:
    int startPts = 0;
    void OnStateEnter(Animator& a, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override;
};

/// The level's score feedback under a canvas; it shows what the ball's stage reports.
class HitFeedback : public Behaviour {
public:
    Ref<Camera> camera;
    /// The HUD's grade words: "cool" for the struck spot (hidden during play), "wobbleCool"
    /// for the timing of the tap; and the score counter.
    Ref<GameObject> cool, wobbleCool, scoreText;
    /// The lowest of the HUD's score lines: a floating "+N" stays below it for its whole rise.
    Ref<GameObject> ceiling;

    /// Builds the texts under `canvas` and points `stage` at them.
    static HitFeedback& install(Scene& scene, BallStage& stage, Canvas& canvas, Camera& camera);
    /// A floating "+N" at the screen point of `f.position`; pops the score counter.
    GameObject& showPoints(const ScoreFeedback& f);
    /// Pops a grade word.
    void popGrade(bool timing, int accuracy);

private:
    void keepBelowCeiling(RectTransform& floating) const;
};

} // namespace bb
