#pragma once
// The failed screen: shown once per scene when the ball dies. It keeps the attempt's coins,
// celebrates a new best score with fireworks and a banner, and offers a timed second chance
// before the level restarts.
#include "engine/scene/object.h"
#include "game/ui/view_script.h"

namespace bb {

class Image;
class Scene;
class Transform;
struct Template;

class LevelFailedView : public ViewScript {
  public:
    static Ref<LevelFailedView> instance;
    Ref<GameObject> continueButton;
    /// The new-best-score banner (HighScoreText) and its sparkles.
    Ref<GameObject> highScore, uiParticle;
    Ref<GameObject> tapToRestart;
    const Template* fireworks = nullptr;
    /// The dimming image that carries the screen's opacity group.
    Ref<Image> background;
    bool showingHighScore = false;
    bool fireworksFiring = false;
    bool shouldShowHighScore = false;
    bool shown = false;

    void Start() override;
    void OnDestroy() override;
    /// Shows the screen for a death; a second death in the same scene changes nothing.
    void Show() override;
    /// A tap anywhere on the screen.
    void OnTap();

    /// What the death handlers call: wakes the screen's object and shows it.
    static void ShowForDeath();

  private:
    Routine highScoreRoutine();
};

LevelFailedView& buildLevelFailedView(Scene& scene, Transform& canvas);

/// Bursts of coloured sparks at the bottom of the picture (the failed screen's fireworks).
const Template& fireworksTemplate();

} // namespace bb
