#pragma once
// The HUD's little animations, as state behaviours of the HUD's state machines: the grade word
// pop-up, the score counter's count-up, the coin counter's refresh and the floating "+N".
#include <memory>

#include "engine/math/color.h"

#include "engine/anim/state_behaviour.h"

namespace bb {

class AnimatorController;

/// The grade word ("Good", "Great", "Perfect", "Insane" with " xN") popping in, then fading.
class CoolBehaviour : public StateBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// The score counter counts from "startPts" up to the score over the first third of its state.
class ScorePop : public StateBehaviour {
public:
    int startPts = 0;
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// The coin counter shows the saved coins plus the level's, with a small punch on a pop.
class CoinTextAppear : public StateBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// A floating points text rises 30 canvas units per second and goes when its state ends.
class PointsAppear : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override;
};

/// Grade pop-up: trigger "pop", ints "accuracy" and "combo".
std::shared_ptr<const AnimatorController> coolController();
/// Score counter: trigger "pop" and "done", int "startPts".
std::shared_ptr<const AnimatorController> scoreController();
/// Coin counter: trigger "pop".
std::shared_ptr<const AnimatorController> coinCounterController();
/// Floating points: one state of 0.9 s.
std::shared_ptr<const AnimatorController> pointsController();

/// Colour of each grade word: good, great, perfect, insane.
Color gradeColor(int accuracy);

} // namespace bb
