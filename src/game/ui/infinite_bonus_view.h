#pragma once
// The claim-coins overlay of the cohort "InfiniteLastPoke": above the goal the ball may keep
// poking, and each time it comes to rest the overlay offers to end the level there. A tap
// anywhere on it makes the next poke the last one and, a second later, drops the ball to finish.
// The claim can be made once per run of the application.
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "game/ui/view_script.h"

namespace bb {

class BallScript;
class Scene;
class Transform;

class InfiniteBonusView : public ViewScript {
  public:
    static Ref<InfiniteBonusView> instance;
    /// Set by the first claim and never cleared.
    static bool moneyClaimed;

    Ref<GameObject> claimCoinsButton;
    /// The overlay is up.
    bool shown = false;

    void Awake() override;
    /// Stays active only for the cohort that has the infinite bonus.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show() override;
    void Hide() override;
    /// A tap on the overlay.
    void OnButtonClicked();
    /// The ball is at or above the goal and the cohort has the infinite bonus.
    bool IsAvailable() const;
    void OnJump(BallScript& ball);
    void OnStop(BallScript& ball, GameObject& hitObject);

  private:
    Routine claim();
    void fadeTo(float alpha);
};

/// The overlay on `canvas`, hidden.
InfiniteBonusView& buildInfiniteBonusView(Scene& scene, Transform& canvas);

} // namespace bb
