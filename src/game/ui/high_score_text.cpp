/*
 * Plays the high-score banner as two independent tween chains. Scale runs from Start through
 * Bounce and Shrink to Deactivate, about 4.5 s in all, while ReverseRotation keeps restarting
 * itself. Shrink may also be called early, and hasFinished makes the closing step in Deactivate
 * happen once even if two shrinks complete.
 */
#include "game/ui/high_score_text.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/records/game_data.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_sparkles.h"

namespace bb {

void HighScoreText::Start() {
    Transform& t = transform();
    if (text) text->text = "NEW HIGH SCORE: \n" + std::to_string(GameData::data.score);
    t.setLocalEulerAngles(-rotateTo);
    t.setLocalScale(Vec3::zero());
    if (particles) {
        particles->transform().setLocalScale(Vec3::zero());
        tween::scale(particles->transform(), 1.0f, 0.5f);
    }
    scaling = tween::scale(t, scaleTo, 0.5f).setEase(Ease::OutBack).onComplete([this] { Bounce(); });
    tween::localRotate(t, rotateTo, 0.5f).onComplete([this] { ReverseRotation(); });
    if (sfxSource && highScoreSfx) sfxSource->playOneShot(highScoreSfx, 1);
}

void HighScoreText::Bounce() {
    // Seven passes of 0.5 s take 3.5 s, and the odd count ends the yoyo at 1.0 rather than back at
    // the starting scale.
    scaling = tween::scale(transform(), 1.0f, 0.5f)
                  .setEase(Ease::InOutQuad)
                  .setLoops(7, LoopType::Yoyo)
                  .onComplete([this] { Shrink(); });
}

void HighScoreText::ReverseRotation() {
    rotateTo = -rotateTo;
    tween::localRotate(transform(), rotateTo, 1.0f).setEase(Ease::InOutQuad).onComplete([this] {
        ReverseRotation();
    });
}

void HighScoreText::Shrink() {
    // A grow or bounce still running would fight the shrink over the same scale.
    if (scaling.isActive()) scaling.kill();
    tween::scale(transform(), 0.0f, 0.5f).setEase(Ease::InBack).onComplete([this] { Deactivate(); });
    if (particles && particles->transform().childCount() > 0)
        if (auto* sparks = particles->transform().child(0)->gameObject().getComponent<UiSparkles>())
            sparks->stop();
}

void HighScoreText::Deactivate() {
    if (hasFinished) return;
    hasFinished = true;
    auto bringUp = [](GameObject* go, float seconds) {
        if (!go) return;
        go->setActive(true);
        ui_kit::popIn(go->transform(), seconds);
    };
    bringUp(tapToRestart.get(), 0.5f);
    bringUp(continueButton.get(), 0.75f);
    if (particles) particles->setActive(false);
    gameObject().setActive(false);
}

} // namespace bb
